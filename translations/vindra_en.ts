<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="da">
<context>
    <name>TCarDialog</name>
    <message>
        <source>Bil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> kg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> m²</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> hPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hastigheden i km/t: en kolonne eller et udtryk, fx (Undriven_Wheels_1 + Undriven_Wheels_2) / 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Masse (med fører og brændstof):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Luftmodstand CdA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rullemodstand Crr:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luft&amp;tryk:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hastighed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilen kan ikke bruges: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCellTableForm</name>
    <message>
        <source>Filter: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanterne giver %1 × %2 = %3 celler; en celletabel kan højst have %4. Brug færre kanter.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THistogramBars</name>
    <message>
        <source>%1
%2 rækker
%3 %4, %5 % af tiden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Andel af tiden [%]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tid [%1]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THistogramForm</name>
    <message>
        <source>&amp;Kopiér</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gem som CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogram – %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sekunder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Procent af tiden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lige store bånd over værdiernes område</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sæt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Værdi:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kanter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Over hele optagelsen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Over strækningen fra %1 s til %2 s, markeret i grafen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der er ingen værdi at vise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanter: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 har ingen kolonne %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV-fil|*.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogrammet blev ikke gemt i %1:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLanguageMenu</name>
    <message>
        <source>&amp;Sprog</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Dansk</source>
        <extracomment>The language&apos;s own name: stays &quot;Dansk&quot; in every language.</extracomment>
        <translation>Dansk</translation>
    </message>
    <message>
        <source>English</source>
        <extracomment>The language&apos;s own name: stays &quot;English&quot; in every language.</extracomment>
        <translation>English</translation>
    </message>
    <message>
        <source>Skrivebordets sprog</source>
        <translation>The desktop&apos;s language</translation>
    </message>
    <message>
        <source>Valget af sprog blev ikke gemt i %1:
%2</source>
        <translation>The choice of language was not saved in %1:
%2</translation>
    </message>
    <message>
        <source>Valget gælder fra næste start.</source>
        <extracomment>A line of the language menu that cannot be chosen: it tells when a choice applies.</extracomment>
        <translation>The choice applies from the next start.</translation>
    </message>
</context>
<context>
    <name>TMarkerNote</name>
    <message>
        <source>Noten er kortet til %1 tegn</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPrintPreview</name>
    <message>
        <source>The page could not be printed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPullsForm</name>
    <message>
        <source>Bil…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maks. effekt [kW]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ved o/min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loggene har ingen kontakt for fuld gas: et træk er, hvor potmeteret står på mindst 80 % af sin vandring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilen som effekt og moment regnes for: masse, luftmodstand, rullemodstand, lufttryk og hastighed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effekt [kW]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moment [Nm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilen kan ikke læses:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilen kan ikke gemmes:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ingen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effekt og moment regnes ud fra bilen: angiv den under &quot;Bil…&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effekt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingen kurve for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TQtDialogs</name>
    <message>
        <source>(udelad)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TReplay</name>
    <message>
        <source>Tid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Klokken (UTC%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TReportForm</name>
    <message>
        <source>Gem som &amp;PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gem som &amp;HTML…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Udskriftsvisning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Luk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rapporten kunne ikke gemmes som %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF-fil|*.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML-fil|*.html</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStat</name>
    <message>
        <source>Optagelsen stopper, når monitoren lukkes.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fortsæt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luk</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TStatsPanel</name>
    <message>
        <source>&amp;Kopiér</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gem som CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sporene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle kolonner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kolonne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rækker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Std.afv.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tid [s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Over høj [s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Under lav [s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hele optagelsen. Ctrl+træk i grafen markerer en strækning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strækningen fra %1 s til %2 s (%3 s). Esc eller et klik i grafen rydder den.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingen optagelse vises.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grænserne: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter i %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B − A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV-fil|*.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistikken blev ikke gemt i %1:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TWinPlotForm</name>
    <message>
        <source>Histo&amp;gram…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;tatistik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rapport…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Luk vindue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Klokkeslæt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forløbet tid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valget af tidsakse blev ikke gemt i %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der er ingen optagelse eller sammenligning at lave en rapport af.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rapporten kunne ikke laves: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Åbn &amp;arbejdsområde…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gem arbejdsområde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gem arbejdsområde &amp;som…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;eneste arbejdsområder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anvend på &amp;hver optagelse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arbejdsområdernes indstillinger blev ikke gemt i %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(ingen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arbejdsområdet kan ikke åbnes:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arbejdsområdet %1 bruger navne, som %2 ikke har. Vælg, hvad hvert navn hedder her; svaret huskes i arbejdsområdet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sporet %1 er udeladt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Læg optagelserne op</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ved starten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ved en markør</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ved starten af et træk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Læg op:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Markørens tekst begynder med:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Træk nr.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ingen markør i %1 begynder med »%2«.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 har ikke træk nr. %2 (den har %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trækkene i %1 kan ikke findes: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 har ingen rækker.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tilføj optagelse til sammenligning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Læg sammenligningen op…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fjern sammenligningen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lagt over %2 af %3 linjer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lagt over %2 af %3 spor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (den har ikke %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (grafen har 8 linjer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Åbn først en optagelse (File &gt; Open recording…); den anden lægges over den.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statusoptagelse|*.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optagelsen kan ikke lægges over:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
