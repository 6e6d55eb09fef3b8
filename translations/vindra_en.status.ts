<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="da">
<context>
    <name>TAutoRecord</name>
    <message>
        <source>Betingelsen kan ikke prøves.</source>
        <translation>The condition cannot be checked.</translation>
    </message>
    <message>
        <source>Mappen &quot;%1&quot; til Auto-optag findes ikke.</source>
        <translation>The folder &quot;%1&quot; for auto-recordings is not there.</translation>
    </message>
    <message>
        <source>Auto-optag stoppede: optagelsen %1 kunne ikke starte. %2</source>
        <translation>Auto-record stopped: the recording %1 could not start. %2</translation>
    </message>
    <message>
        <source>Auto-optag stoppede: optagelsen %1 stoppede efter %2 rækker. %3</source>
        <translation>Auto-record stopped: the recording %1 stopped after %2 rows. %3</translation>
    </message>
    <message>
        <source>Optagelsen %1 blev ikke lukket ordentligt. %2</source>
        <translation>The recording %1 was not closed properly. %2</translation>
    </message>
</context>
<context>
    <name>TAutoRecordPanel</name>
    <message>
        <source>Ikke mens “Optag” kører</source>
        <translation>Not while “Record” runs</translation>
    </message>
    <message>
        <source>Ingen betingelse kan bruges</source>
        <translation>No condition can be used</translation>
    </message>
    <message>
        <source>Fejl: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Vælg en mappe</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>Stoppet: skrivefejl</source>
        <translation>Stopped: write error</translation>
    </message>
    <message>
        <source>Mappen til Auto-optag</source>
        <translation>The folder for Auto-record</translation>
    </message>
    <message>
        <source>● Optager  %1:%2</source>
        <translation>● Recording  %1:%2</translation>
    </message>
    <message>
        <source>Armeret: venter på betingelsen</source>
        <translation>Armed: waiting for the condition</translation>
    </message>
</context>
<context>
    <name>TCycleRate</name>
    <message>
        <source>%1 cyklusser/s over de sidste 10 s · %2 uden svar</source>
        <translation>%1 cycles/s over the last 10 s · %2 unanswered</translation>
    </message>
</context>
<context>
    <name>TDriveRead</name>
    <message>
        <source>linje %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Kan ikke åbne %1: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>Kan ikke læse %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
</context>
<context>
    <name>TGraf</name>
    <message>
        <source>Graf</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>CSV (*.csv *.CSV);;Alle filer (*)</source>
        <translation>CSV (*.csv *.CSV);;All files (*)</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp *.Bmp *.BMP);;PNG (*.png *.PNG);;SVG (*.svg *.SVG);;PDF (*.pdf *.PDF);;Alle filer (*)</source>
        <translation>Bitmap (*.bmp *.Bmp *.BMP);;PNG (*.png *.PNG);;SVG (*.svg *.SVG);;PDF (*.pdf *.PDF);;All files (*)</translation>
    </message>
    <message>
        <source>Not Enough memory for Zvars</source>
        <translation>Not Enough memory for Zvars</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gem data som CSV…</source>
        <translation>Save data as CSV…</translation>
    </message>
    <message>
        <source>Move &amp;Left</source>
        <translation>Move &amp;Left</translation>
    </message>
    <message>
        <source>Move &amp;Right</source>
        <translation>Move &amp;Right</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Move &amp;Down</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>On &amp;X-Axis</source>
        <translation>On &amp;X-Axis</translation>
    </message>
    <message>
        <source>On &amp;Y-Axis</source>
        <translation>On &amp;Y-Axis</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>Kurve %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>NO DATA</source>
        <translation>NO DATA</translation>
    </message>
    <message>
        <source>X-Axis</source>
        <translation>X-Axis</translation>
    </message>
    <message>
        <source>Y-Axis</source>
        <translation>Y-Axis</translation>
    </message>
    <message>
        <source>Z-Axis</source>
        <translation>Z-Axis</translation>
    </message>
    <message>
        <source>Mærker på ét billedpunkt viser deres middel</source>
        <translation>Marks on one pixel show their mean</translation>
    </message>
</context>
<context>
    <name>TGrafExport</name>
    <message>
        <source>Kan ikke gemme %1: %2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
    <message>
        <source>billedets type følger navnets endelse, som skal være .bmp, .png, .svg eller .pdf</source>
        <translation>the picture type follows the name&apos;s ending, which must be .bmp, .png, .svg or .pdf</translation>
    </message>
    <message>
        <source>billedet kunne ikke skrives</source>
        <translation>the picture could not be written</translation>
    </message>
</context>
<context>
    <name>TGrafReadout</name>
    <message>
        <source>Tid: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>Tid</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>%1 punkter her, middel Z %2</source>
        <translation>%1 points here, mean Z %2</translation>
    </message>
    <message>
        <source>%1  %2 ved %3</source>
        <translation>%1  %2 at %3</translation>
    </message>
</context>
<context>
    <name>TKeyCapture</name>
    <message>
        <source>Press the key(s) you want for this action...</source>
        <translation>Press the key(s) you want for this action...</translation>
    </message>
</context>
<context>
    <name>TLimitsDialog</name>
    <message>
        <source>Grænser</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>En værdi uden for sine grænser vises på rødt og markeres i optagelsen. Et tomt felt er ingen grænse.</source>
        <translation>A value outside its limits is shown in red and marked in the recording. An empty field is no limit.</translation>
    </message>
    <message>
        <source>Værdi</source>
        <extracomment>The column of the values&apos; names in the table of limits.</extracomment>
        <translation>Value</translation>
    </message>
    <message>
        <source>Lav</source>
        <extracomment>The column of the lowest value within a limit.</extracomment>
        <translation>Low</translation>
    </message>
    <message>
        <source>Høj</source>
        <extracomment>The column of the highest value within a limit.</extracomment>
        <translation>High</translation>
    </message>
    <message>
        <source>Annuller</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Standard</source>
        <extracomment>A button: the limits as the program has them from the start.</extracomment>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>%1: den lave grænse er ikke et tal.</source>
        <translation>%1: the low limit is not a number.</translation>
    </message>
    <message>
        <source>%1: den høje grænse er ikke et tal.</source>
        <translation>%1: the high limit is not a number.</translation>
    </message>
    <message>
        <source>%1: den lave grænse ligger over den høje.</source>
        <translation>%1: the low limit lies above the high one.</translation>
    </message>
</context>
<context>
    <name>TLiveChart</name>
    <message>
        <source>Klik på en værdi for at vise den i grafen</source>
        <translation>Click a value to chart it</translation>
    </message>
</context>
<context>
    <name>TMarkerNote</name>
    <message>
        <source>Noten er kortet til %1 tegn</source>
        <translation>The note is cut to %1 characters</translation>
    </message>
    <message>
        <source>Note til Markør %1 (Enter gemmer, Esc: ingen note)</source>
        <translation>Note for Marker %1 (Enter keeps it, Esc: no note)</translation>
    </message>
</context>
<context>
    <name>TMonitorForm</name>
    <message>
        <source>Højeste og laveste værdi siden monitoren åbnede. Klik for at starte forfra.</source>
        <translation>Highest and lowest value since the monitor opened. Click to start anew.</translation>
    </message>
    <message>
        <source>Markér</source>
        <extracomment>A button 100 pixels wide: marks the moment in the recording.</extracomment>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Markér øjeblikket i optagelsen (tasten M)</source>
        <translation>Mark the moment in the recording (the M key)</translation>
    </message>
    <message>
        <source>Grænser…</source>
        <extracomment>A button 110 pixels wide: opens the limits of the values.</extracomment>
        <translation>Limits…</translation>
    </message>
    <message>
        <source>Auto-optag</source>
        <translation>Auto-record</translation>
    </message>
    <message>
        <source>Optag af sig selv, når betingelsen er opfyldt, med 5 s før og efter</source>
        <translation>Record by itself while the condition holds, with 5 s before and after</translation>
    </message>
    <message>
        <source>Betingelsen for Auto-optag, over værdiernes navne (Wide_open_Trottle == 1)</source>
        <translation>The condition for Auto-record, over the values&apos; names (Wide_open_Trottle == 1)</translation>
    </message>
    <message>
        <source>Mappe…</source>
        <extracomment>A button 84 pixels wide: chooses the folder of Auto-optag&apos;s files.</extracomment>
        <translation>Folder…</translation>
    </message>
</context>
<context>
    <name>TRecordingControl</name>
    <message>
        <source>Optagelse|*.csv</source>
        <extracomment>The save dialog&apos;s filter: its description, &quot;|&quot;, and the pattern of the files.</extracomment>
        <translation>Recording|*.csv</translation>
    </message>
    <message>
        <source>Optagelsen kunne ikke starte. %1</source>
        <translation>The recording could not start. %1</translation>
    </message>
    <message>
        <source>Optagelsen stoppede efter %1 rækker. %2</source>
        <translation>The recording stopped after %1 rows. %2</translation>
    </message>
    <message>
        <source>Optagelsen blev ikke lukket ordentligt. %1</source>
        <translation>The recording was not closed properly. %1</translation>
    </message>
    <message>
        <source>Stop optagelse</source>
        <extracomment>The monitor&apos;s record button while it records; the button is 140 pixels wide.</extracomment>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>Optag…</source>
        <extracomment>The monitor&apos;s record button; it is 140 pixels wide.</extracomment>
        <translation>Record…</translation>
    </message>
</context>
<context>
    <name>TRecordingParse</name>
    <message>
        <source>optagelsen har ingen værdikolonner</source>
        <translation>the recording has no value columns</translation>
    </message>
    <message>
        <source>et felt i anførselstegn har intet afsluttende anførselstegn</source>
        <translation>a field in quotes has no closing quote</translation>
    </message>
    <message>
        <source>et felt i anførselstegn fortsætter efter sit afsluttende anførselstegn</source>
        <translation>a field in quotes goes on after its closing quote</translation>
    </message>
    <message>
        <source>filen er tom</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>dette er ingen statusoptagelse: den har mere end %1 kolonner</source>
        <translation>this is no status recording: it has more than %1 columns</translation>
    </message>
    <message>
        <source>felterne er adskilt af tabulatorer; en statusoptagelse adskiller dem med &quot;,&quot;</source>
        <translation>the fields are separated by &quot;tab&quot;; a status recording separates them by &quot;,&quot;</translation>
    </message>
    <message>
        <source>felterne er adskilt af &quot;;&quot;; en statusoptagelse adskiller dem med &quot;,&quot;</source>
        <translation>the fields are separated by &quot;;&quot;; a status recording separates them by &quot;,&quot;</translation>
    </message>
    <message>
        <source>dette er ingen statusoptagelse: dens første kolonner skal være &quot;%1&quot;, &quot;%2&quot; og &quot;%3&quot;</source>
        <translation>this is no status recording: its first columns must be &quot;%1&quot;, &quot;%2&quot; and &quot;%3&quot;</translation>
    </message>
    <message>
        <source>navnet på kolonne %1, %2, indeholder et kontroltegn (U+%3)</source>
        <translation>the name of column %1, %2, holds a control character (U+%3)</translation>
    </message>
    <message>
        <source>kolonne %1 har intet navn</source>
        <translation>column %1 has no name</translation>
    </message>
    <message>
        <source>kolonnen %1 findes to gange</source>
        <translation>the column %1 appears twice</translation>
    </message>
    <message>
        <source>kolonnerne &quot;%1&quot; og &quot;%2&quot; adskiller sig kun ved store og små bogstaver, så de kan ikke skelnes</source>
        <translation>the columns &quot;%1&quot; and &quot;%2&quot; differ only in letter case, so they cannot be told apart</translation>
    </message>
    <message>
        <source>overskriftsrækken er afskåret</source>
        <translation>the header row is cut off</translation>
    </message>
    <message>
        <source>%1 felter, hvor overskriften har %2</source>
        <translation>%1 fields where the header has %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er %2, ikke 1 eller 0</source>
        <translation>&quot;%1&quot; is %2, not 1 or 0</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er %2, ikke en dato og et klokkeslæt som 2024-05-01T14:03:22.123+02:00</source>
        <translation>&quot;%1&quot; is %2, not a date and time such as 2024-05-01T14:03:22.123+02:00</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er %2, ikke et antal sekunder</source>
        <translation>&quot;%1&quot; is %2, not a number of seconds</translation>
    </message>
    <message>
        <source>tiden går baglæns: %1 s efter %2 s</source>
        <translation>the time goes backwards: %1 s after %2 s</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er %2, ikke et tal</source>
        <translation>&quot;%1&quot; is %2, not a number</translation>
    </message>
    <message>
        <source>&quot;%1&quot; har en værdi i en cyklus, hvor styreenheden ikke svarede</source>
        <translation>&quot;%1&quot; has a value in a cycle in which the box did not answer</translation>
    </message>
</context>
<context>
    <name>TRecordingWriter</name>
    <message>
        <source>Ingen optagelse er i gang.</source>
        <translation>No recording is running.</translation>
    </message>
    <message>
        <source>Der er ikke skrevet nogen række at sætte noten på.</source>
        <translation>No row has been written to add a note to.</translation>
    </message>
</context>
<context>
    <name>TReport</name>
    <message>
        <source>bankning</source>
        <extracomment>The value of the report&apos;s cell table of knock events: their count per cell.</extracomment>
        <translation>knock</translation>
    </message>
    <message>
        <source>Tænding, middel</source>
        <translation>Ignition, mean</translation>
    </message>
    <message>
        <source>Lambda, middel</source>
        <translation>Lambda, mean</translation>
    </message>
    <message>
        <source>Bankehændelser pr. celle</source>
        <translation>Knock events per cell</translation>
    </message>
    <message>
        <source>%1 mangler, hvad arbejdsområdet nævner: %2</source>
        <translation>%1 lacks what the workspace names: %2</translation>
    </message>
    <message>
        <source>%1: arbejdsområde %2</source>
        <translation>%1: workspace %2</translation>
    </message>
    <message>
        <source>Forskel B − A: %1</source>
        <translation>Difference B − A: %1</translation>
    </message>
    <message>
        <source>%1: tabel %2: %3</source>
        <translation>%1: table %2: %3</translation>
    </message>
    <message>
        <source>Forskel B − A: celletabel %1</source>
        <translation>Difference B − A: cell table %1</translation>
    </message>
    <message>
        <source>Kørselsrapport – %1</source>
        <translation>Drive report – %1</translation>
    </message>
    <message>
        <source>Sammenligning: %1 mod %2</source>
        <translation>Comparison: %1 against %2</translation>
    </message>
    <message>
        <source>Banken %1 (+%2)</source>
        <translation>Knock %1 (+%2)</translation>
    </message>
    <message>
        <source>Grænse: %1 %2 (over %3)</source>
        <translation>Limit: %1 %2 (above %3)</translation>
    </message>
    <message>
        <source>Grænse: %1 %2 (under %3)</source>
        <translation>Limit: %1 %2 (below %3)</translation>
    </message>
    <message>
        <source>%1:%2:%3,%4 (%5 s)</source>
        <extracomment>A duration: hours, minutes, seconds and tenths, then the seconds; the numbers keep their form in every language.</extracomment>
        <translation>%1:%2:%3,%4 (%5 s)</translation>
    </message>
    <message>
        <source>da</source>
        <extracomment>The language code the report&apos;s HTML declares (ISO 639-1).</extracomment>
        <translation>en</translation>
    </message>
    <message>
        <source>Lavet %1</source>
        <translation>Made %1</translation>
    </message>
    <message>
        <source>Kørslen</source>
        <translation>The drive</translation>
    </message>
    <message>
        <source>Fil</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Dato</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Første række</source>
        <translation>First row</translation>
    </message>
    <message>
        <source>Sidste række</source>
        <translation>Last row</translation>
    </message>
    <message>
        <source>Varighed</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Rækker</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Ubesvarede cyklusser</source>
        <translation>Unanswered cycles</translation>
    </message>
    <message>
        <source>Værdier</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Værdi</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Mindst</source>
        <translation>Least</translation>
    </message>
    <message>
        <source>Størst</source>
        <translation>Greatest</translation>
    </message>
    <message>
        <source>Middel</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Middel ved fuld last</source>
        <translation>Mean at full load</translation>
    </message>
    <message>
        <source>Fuld last: rækkerne hvor %1.</source>
        <translation>Full load: the rows where %1.</translation>
    </message>
    <message>
        <source>Fuld last &quot;%1&quot; kan ikke bruges: %2</source>
        <translation>Full load &quot;%1&quot; cannot be used: %2</translation>
    </message>
    <message>
        <source>Hændelser</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Ingen bankning, grænser eller markører.</source>
        <translation>No knock, limits or markers.</translation>
    </message>
    <message>
        <source>Bankning</source>
        <translation>Knock</translation>
    </message>
    <message>
        <source>Grænse</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Markør</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>Klokken</source>
        <extracomment>The events&apos; column of their clock time.</extracomment>
        <translation>Clock time</translation>
    </message>
    <message>
        <source>Sekund</source>
        <extracomment>The events&apos; column of the seconds since the recording began.</extracomment>
        <translation>Second</translation>
    </message>
    <message>
        <source>Art</source>
        <extracomment>The events&apos; column of their kind: knock, limit or marker.</extracomment>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Hvad</source>
        <extracomment>The events&apos; column of what happened.</extracomment>
        <translation>What</translation>
    </message>
    <message>
        <source>%1 kW (%2 hk) ved %3</source>
        <translation>%1 kW (%2 metric hp) at %3</translation>
    </message>
    <message>
        <source>%1 Nm ved %2</source>
        <translation>%1 Nm at %2</translation>
    </message>
    <message>
        <source>ingen: %1</source>
        <translation>none: %1</translation>
    </message>
    <message>
        <source>Træk</source>
        <extracomment>The heading of the pulls: the accelerations at full load.</extracomment>
        <translation>Pulls</translation>
    </message>
    <message>
        <source>Bil: %1 kg, CdA %2 m², Crr %3, %4 hPa, fart %5</source>
        <translation>Car: %1 kg, CdA %2 m², Crr %3, %4 hPa, speed %5</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Varighed [s]</source>
        <translation>Duration [s]</translation>
    </message>
    <message>
        <source>RPM fra</source>
        <translation>RPM from</translation>
    </message>
    <message>
        <source>RPM til</source>
        <translation>RPM to</translation>
    </message>
    <message>
        <source>Største effekt</source>
        <translation>Greatest power</translation>
    </message>
    <message>
        <source>Største moment</source>
        <translation>Greatest torque</translation>
    </message>
    <message>
        <source>Celletabeller (RPM × load)</source>
        <translation>Cell tables (RPM × load)</translation>
    </message>
    <message>
        <source>Effekt [kW]</source>
        <translation>Power [kW]</translation>
    </message>
    <message>
        <source>Billedet viser de første %1 af %2 træk.</source>
        <translation>The picture shows the first %1 of %2 pulls.</translation>
    </message>
    <message>
        <source>Ingen træk: fuld last &quot;%1&quot; kan ikke bruges: %2</source>
        <translation>No pulls: full load &quot;%1&quot; cannot be used: %2</translation>
    </message>
    <message>
        <source>Ingen træk, hvor %1.</source>
        <translation>No pulls where %1.</translation>
    </message>
    <message>
        <source>Træk: effekt</source>
        <translation>Pulls: power</translation>
    </message>
    <message>
        <source>Træk: tænding</source>
        <translation>Pulls: ignition</translation>
    </message>
    <message>
        <source>Optagelsen har ingen tænding.</source>
        <translation>The recording has no ignition.</translation>
    </message>
    <message>
        <source>Træk fra begge kørsler: effekt</source>
        <translation>Pulls of both drives: power</translation>
    </message>
    <message>
        <source>Træk fra begge kørsler: tænding</source>
        <translation>Pulls of both drives: ignition</translation>
    </message>
    <message>
        <source>A: %1, B: %2. %3</source>
        <translation>A: %1, B: %2. %3</translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation>Filter: %1</translation>
    </message>
    <message>
        <source>Spor: %1</source>
        <translation>Lanes: %1</translation>
    </message>
    <message>
        <source>punktplot %1: %2: %3</source>
        <translation>scatter %1: %2: %3</translation>
    </message>
    <message>
        <source>Punktplot %1: %2 × %3</source>
        <translation>Scatter %1: %2 × %3</translation>
    </message>
    <message>
        <source>tabel %1: %2</source>
        <translation>table %1: %2</translation>
    </message>
    <message>
        <source>Celletabel %1: %2 af %3 (%4 × %5)</source>
        <translation>Cell table %1: %2 of %3 (%4 × %5)</translation>
    </message>
    <message>
        <source>Histogram %1: %2</source>
        <translation>Histogram %1: %2</translation>
    </message>
    <message>
        <source>rækker</source>
        <translation>rows</translation>
    </message>
    <message>
        <source>sekunder</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>andel %</source>
        <translation>share %</translation>
    </message>
    <message>
        <source>histogram %1: %2</source>
        <translation>histogram %1: %2</translation>
    </message>
    <message>
        <source>træk: værdien &quot;%1&quot;: %2</source>
        <translation>pulls: value &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Træk: %1</source>
        <translation>Pulls: %1</translation>
    </message>
    <message>
        <source>Arbejdsområde: %1</source>
        <translation>Workspace: %1</translation>
    </message>
</context>
<context>
    <name>TStat</name>
    <message>
        <source>NA</source>
        <translation>NA</translation>
    </message>
    <message>
        <source>Monitor KVD</source>
        <translation>Monitor KVD</translation>
    </message>
    <message>
        <source>Optagelsen stopper, når monitoren lukkes.
%1</source>
        <translation>The recording stops when the monitor closes.
%1</translation>
    </message>
    <message>
        <source>Fortsæt</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Luk</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ingen optagelse: markøren gemmes ikke</source>
        <translation>No recording: the marker is not kept</translation>
    </message>
    <message>
        <source>Input StatusData</source>
        <translation>Input StatusData</translation>
    </message>
    <message>
        <source>Output StatusData</source>
        <translation>Output StatusData</translation>
    </message>
    <message>
        <source>Water Temp</source>
        <translation>Water Temp</translation>
    </message>
    <message>
        <source>Air Temp</source>
        <translation>Air Temp</translation>
    </message>
    <message>
        <source>AirMass Volt</source>
        <translation>AirMass Volt</translation>
    </message>
    <message>
        <source>Potmeter</source>
        <translation>Potmeter</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>Wide open Trottle</source>
        <translation>Wide open Trottle</translation>
    </message>
    <message>
        <source>Map Sensor </source>
        <translation>Map Sensor </translation>
    </message>
    <message>
        <source>KL87 Voltage</source>
        <translation>KL87 Voltage</translation>
    </message>
    <message>
        <source>Lambda</source>
        <translation>Lambda</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>RPM</translation>
    </message>
    <message>
        <source>Camshaft Angle 1</source>
        <translation>Camshaft Angle 1</translation>
    </message>
    <message>
        <source>Camshaft Angle 2</source>
        <translation>Camshaft Angle 2</translation>
    </message>
    <message>
        <source>Knock Sensor 1</source>
        <translation>Knock Sensor 1</translation>
    </message>
    <message>
        <source>Knock Sensor 2</source>
        <translation>Knock Sensor 2</translation>
    </message>
    <message>
        <source>Road Speed</source>
        <translation>Road Speed</translation>
    </message>
    <message>
        <source>Weg Fahr Sperre</source>
        <translation>Weg Fahr Sperre</translation>
    </message>
    <message>
        <source>EML/Traction</source>
        <translation>EML/Traction</translation>
    </message>
    <message>
        <source>Shift/ALS</source>
        <translation>Shift/ALS</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Brake</translation>
    </message>
    <message>
        <source>AC-Switch</source>
        <translation>AC-Switch</translation>
    </message>
    <message>
        <source>AC-Feedback</source>
        <translation>AC-Feedback</translation>
    </message>
    <message>
        <source>KL15</source>
        <translation>KL15</translation>
    </message>
    <message>
        <source>OTError</source>
        <translation>OTError</translation>
    </message>
    <message>
        <source>OTSync</source>
        <translation>OTSync</translation>
    </message>
    <message>
        <source>CAMSync</source>
        <translation>CAMSync</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>AirMassFlow</source>
        <translation>AirMassFlow</translation>
    </message>
    <message>
        <source>Injector Time</source>
        <translation>Injector Time</translation>
    </message>
    <message>
        <source>Ignition Time</source>
        <translation>Ignition Time</translation>
    </message>
    <message>
        <source>Dwell</source>
        <translation>Dwell</translation>
    </message>
    <message>
        <source>LambdaZ</source>
        <translation>LambdaZ</translation>
    </message>
    <message>
        <source>Undriven Wheels</source>
        <translation>Undriven Wheels</translation>
    </message>
    <message>
        <source>Vanos 1/WasteGate</source>
        <translation>Vanos 1/WasteGate</translation>
    </message>
    <message>
        <source>Vanos 2</source>
        <translation>Vanos 2</translation>
    </message>
    <message>
        <source>TI-Signal</source>
        <translation>TI-Signal</translation>
    </message>
    <message>
        <source>PWM Idle</source>
        <translation>PWM Idle</translation>
    </message>
    <message>
        <source>AC-Compressor</source>
        <translation>AC-Compressor</translation>
    </message>
    <message>
        <source>Error Lamp</source>
        <translation>Error Lamp</translation>
    </message>
    <message>
        <source>Main Relay</source>
        <translation>Main Relay</translation>
    </message>
    <message>
        <source>Fuel Pump</source>
        <translation>Fuel Pump</translation>
    </message>
    <message>
        <source>Lambda Relay</source>
        <translation>Lambda Relay</translation>
    </message>
    <message>
        <source>Evaporation</source>
        <translation>Evaporation</translation>
    </message>
    <message>
        <source>Park/Neutral</source>
        <translation>Park/Neutral</translation>
    </message>
    <message>
        <source>Choker</source>
        <translation>Choker</translation>
    </message>
</context>
<context>
    <name>TStatusLimits</name>
    <message>
        <source>grænserne er ikke JSON (%1 ved byte %2); standardgrænserne bruges</source>
        <translation>the limits are no JSON (%1 at byte %2); the defaults are used</translation>
    </message>
    <message>
        <source>grænsefilen har ingen tabel over grænser; standardgrænserne bruges</source>
        <translation>the limits file holds no table of limits; the defaults are used</translation>
    </message>
    <message>
        <source>disse grænser er udeladt, da de er forkerte eller gælder en værdi, som styreenheden ikke sender: %1</source>
        <translation>these limits were left out, being wrong or of no value the box sends: %1</translation>
    </message>
    <message>
        <source>Kan ikke læse %1: det er en symbolsk henvisning til %2, som ikke fører til nogen fil (%3); standardgrænserne bruges</source>
        <translation>Cannot read %1: it is a symbolic link to %2, which leads to no file (%3); the default limits are used</translation>
    </message>
    <message>
        <source>Kan ikke læse %1: %2; standardgrænserne bruges</source>
        <translation>Cannot read %1: %2; the default limits are used</translation>
    </message>
    <message>
        <source>Kan ikke gemme grænserne i %1: %2</source>
        <translation>Cannot save the limits to %1: %2</translation>
    </message>
</context>
<context>
    <name>TStatusText</name>
    <message>
        <source>%1 Gr C</source>
        <translation>%1 Gr C</translation>
    </message>
    <message>
        <source>%1 km/t</source>
        <translation>%1 km/t</translation>
    </message>
    <message>
        <source>%1 Deg</source>
        <translation>%1 Deg</translation>
    </message>
    <message>
        <source>%1 RPM</source>
        <translation>%1 RPM</translation>
    </message>
    <message>
        <source>%1 Volt</source>
        <translation>%1 Volt</translation>
    </message>
    <message>
        <source>%1 Volt  </source>
        <translation>%1 Volt  </translation>
    </message>
    <message>
        <source>AFR %1</source>
        <translation>AFR %1</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 btdc</source>
        <translation>%1 btdc</translation>
    </message>
    <message>
        <source>%1 atdc</source>
        <translation>%1 atdc</translation>
    </message>
    <message>
        <source>%1 deg</source>
        <translation>%1 deg</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
</context>
<context>
    <name>TWinPlotForm</name>
    <message>
        <source>Der er ingen optagelse eller sammenligning at lave en rapport af.</source>
        <translation>There is no recording or comparison to make a report of.</translation>
    </message>
    <message>
        <source>Rapporten kunne ikke laves: %1</source>
        <translation>The report could not be made: %1</translation>
    </message>
</context>
</TS>
