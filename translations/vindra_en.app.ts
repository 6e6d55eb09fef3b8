<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="da">
<context>
    <name>TBoxSession</name>
    <message>
        <source>Box not responding</source>
        <translation>Box not responding</translation>
    </message>
</context>
<context>
    <name>TCom</name>
    <message>
        <source>No comports available</source>
        <translation>No comports available</translation>
    </message>
    <message>
        <source>Invalid Comport:%1</source>
        <translation>Invalid Comport:%1</translation>
    </message>
    <message>
        <source>Kan ikke åbne %1: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
</context>
<context>
    <name>TFileSave</name>
    <message>
        <source>%1 er en optagelse, der skrives i, og erstattes ikke, mens den skrives</source>
        <translation>%1 is a recording being written, and is not replaced while it is</translation>
    </message>
    <message>
        <source>%1 er ikke en almindelig fil</source>
        <translation>%1 is not a regular file</translation>
    </message>
    <message>
        <source>%1 er skrivebeskyttet</source>
        <translation>%1 is read-only</translation>
    </message>
    <message>
        <source>%1 er ikke en mappe</source>
        <translation>%1 is not a folder</translation>
    </message>
</context>
<context>
    <name>TLanguage</name>
    <message>
        <source>kan ikke fjerne %1</source>
        <translation>cannot remove %1</translation>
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
        <translation>The choice takes effect at the next start.</translation>
    </message>
</context>
<context>
    <name>TPassW</name>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>TPlotView</name>
    <message>
        <source>Effekt</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Torque</translation>
    </message>
    <message>
        <source>Træk – %1</source>
        <translation>Pulls – %1</translation>
    </message>
    <message>
        <source>Vindra</source>
        <translation>Vindra</translation>
    </message>
</context>
<context>
    <name>TPlotViews</name>
    <message>
        <source>RPM</source>
        <translation>RPM</translation>
    </message>
    <message>
        <source>Min</source>
        <extracomment>The time axis in minutes.</extracomment>
        <translation>Min</translation>
    </message>
    <message>
        <source>Vandtemperatur / tids log</source>
        <translation>Water temperature / time log</translation>
    </message>
    <message>
        <source>Gr C</source>
        <translation>Deg C</translation>
    </message>
    <message>
        <source>Lufttemperatur / tids log</source>
        <translation>Air temperature / time log</translation>
    </message>
    <message>
        <source>Belastning / tids log</source>
        <translation>Load / time log</translation>
    </message>
    <message>
        <source>Klemme 87 / tids log</source>
        <translation>Terminal 87 / time log</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>Volt</translation>
    </message>
    <message>
        <source>Lambda spænding / tids log</source>
        <translation>Lambda voltage / time log</translation>
    </message>
    <message>
        <source>Omdrejninger / tids log</source>
        <translation>Revolutions / time log</translation>
    </message>
    <message>
        <source>Potmeter / tids log</source>
        <translation>Potmeter / time log</translation>
    </message>
    <message>
        <source>Belastnings kontrol</source>
        <translation>Load check</translation>
    </message>
    <message>
        <source>Lambda Kontrol</source>
        <translation>Lambda check</translation>
    </message>
</context>
<context>
    <name>TPrintPreview</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancel &amp;All</source>
        <translation>Cancel &amp;All</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Setup</source>
        <translation>&amp;Setup</translation>
    </message>
    <message>
        <source>Printer setup</source>
        <translation>Printer setup</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Print Preview of %1</source>
        <translation>Print Preview of %1</translation>
    </message>
    <message>
        <source>Siden kunne ikke udskrives.</source>
        <translation>The page could not be printed.</translation>
    </message>
</context>
<context>
    <name>TProgram</name>
    <message>
        <source>Diagrammet viser højst %1 værdier ad gangen. Klik på en værdi i diagrammet for at tage den af.</source>
        <translation>The chart shows at most %1 values at once. Click a charted value to take it off.</translation>
    </message>
</context>
<context>
    <name>TQtDialogs</name>
    <message>
        <source>Vindra</source>
        <translation>Vindra</translation>
    </message>
    <message>
        <source>(udelad)</source>
        <translation>(leave out)</translation>
    </message>
</context>
<context>
    <name>TRegularFile</name>
    <message>
        <source>det er et navngivet rør, ikke en almindelig fil</source>
        <translation>it is a named pipe, not a regular file</translation>
    </message>
    <message>
        <source>det er en tegnenhed, ikke en almindelig fil</source>
        <translation>it is a character device, not a regular file</translation>
    </message>
    <message>
        <source>det er en blokenhed, ikke en almindelig fil</source>
        <translation>it is a block device, not a regular file</translation>
    </message>
    <message>
        <source>det er en mappe, ikke en almindelig fil</source>
        <translation>it is a folder, not a regular file</translation>
    </message>
    <message>
        <source>det er en sokkel, ikke en almindelig fil</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>det er en særlig fil, ikke en almindelig fil</source>
        <translation>it is a special file, not a regular file</translation>
    </message>
    <message>
        <source>filen ændrede sig, mens den blev læst</source>
        <translation>the file changed while it was read</translation>
    </message>
    <message>
        <source>Kan ikke læse %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 den er større end %2 bytes</source>
        <translation>%1 it is larger than %2 bytes</translation>
    </message>
</context>
<context>
    <name>TReplay</name>
    <message>
        <source>ingen kolonne »%1«; optagelsens kolonner er: %2</source>
        <translation>no column &quot;%1&quot;; the recording&apos;s columns are: %2</translation>
    </message>
    <message>
        <source>%1 kolonner valgt; et plot viser højst %2</source>
        <translation>%1 columns chosen; a plot shows at most %2</translation>
    </message>
    <message>
        <source>%1: kanal »%2«: %3</source>
        <translation>%1: channel &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>%1: optagelsen har %2 række; et plot kræver mindst 3</source>
        <translation>%1: the recording has %2 row; a plot needs at least 3</translation>
    </message>
    <message>
        <source>%1: optagelsen har %2 rækker; et plot kræver mindst 3</source>
        <translation>%1: the recording has %2 rows; a plot needs at least 3</translation>
    </message>
    <message>
        <source>%1: boksen svarede ikke i nogen cyklus af optagelsen</source>
        <translation>%1: the box did not answer in any cycle of the recording</translation>
    </message>
    <message>
        <source>%1: de valgte kolonner har ingen værdi i nogen række</source>
        <translation>%1: the columns chosen hold no value in any row</translation>
    </message>
    <message>
        <source>Tid</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Klokken (UTC%1)</source>
        <translation>Clock time (UTC%1)</translation>
    </message>
</context>
<context>
    <name>TReportForm</name>
    <message>
        <source>Gem som &amp;PDF…</source>
        <translation>Save as &amp;PDF…</translation>
    </message>
    <message>
        <source>Gem som &amp;HTML…</source>
        <translation>Save as &amp;HTML…</translation>
    </message>
    <message>
        <source>&amp;Udskriftsvisning</source>
        <translation>Print &amp;preview</translation>
    </message>
    <message>
        <source>&amp;Luk</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Rapporten kunne ikke gemmes som %1: %2</source>
        <translation>The report could not be saved as %1: %2</translation>
    </message>
    <message>
        <source>PDF-fil|*.pdf</source>
        <translation>PDF file|*.pdf</translation>
    </message>
    <message>
        <source>HTML-fil|*.html</source>
        <translation>HTML file|*.html</translation>
    </message>
</context>
<context>
    <name>TVindraMain</name>
    <message>
        <source>Ingen data...</source>
        <translation>No data...</translation>
    </message>
    <message>
        <source>Kan ikke oprette filen %1...</source>
        <translation>Cannot create the file %1...</translation>
    </message>
    <message>
        <source>Kan ikke åbne filen %1... (%2)</source>
        <translation>Cannot open the file %1... (%2)</translation>
    </message>
    <message>
        <source>Forkert fil type</source>
        <translation>Wrong file type</translation>
    </message>
    <message>
        <source>Ingen kontakt med styreenhed</source>
        <translation>No contact with the control unit</translation>
    </message>
    <message>
        <source>KVD Program and Data|*.prm</source>
        <translation>KVD Program and Data|*.prm</translation>
    </message>
    <message>
        <source>Sammenlignings fil|*.cmp</source>
        <translation>Comparison file|*.cmp</translation>
    </message>
    <message>
        <source>Vandtemp</source>
        <translation>Water temp</translation>
    </message>
    <message>
        <source>Lufttemp</source>
        <translation>Air temp</translation>
    </message>
    <message>
        <source>Potmeter</source>
        <translation>Potmeter</translation>
    </message>
    <message>
        <source>Lambda</source>
        <translation>Lambda</translation>
    </message>
    <message>
        <source>Klemme 87</source>
        <translation>Terminal 87</translation>
    </message>
    <message>
        <source>Belastning</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>RPM</translation>
    </message>
    <message>
        <source>Ingen Reference eller fil ikke fundet</source>
        <translation>No reference, or file not found</translation>
    </message>
    <message>
        <source>Kan ikke gemme filen %1...</source>
        <translation>Cannot save the file %1...</translation>
    </message>
    <message>
        <source>EEProm Log slettet !!</source>
        <translation>EEProm log erased !!</translation>
    </message>
    <message>
        <source>Kan ikke slette EEProm log..</source>
        <translation>Cannot erase the EEProm log..</translation>
    </message>
    <message>
        <source>I orden</source>
        <translation>In order</translation>
    </message>
    <message>
        <source>Afviger</source>
        <translation>Deviates</translation>
    </message>
    <message>
        <source>Ingen COM porte i computeren !!!</source>
        <translation>No COM ports in the computer !!!</translation>
    </message>
    <message>
        <source>%v af %m bytes</source>
        <translation>%v of %m bytes</translation>
    </message>
    <message>
        <source>Stien er for lang til at blive gemt i opsætningen (over 200 bytes); den huskes kun, til programmet lukkes: %1</source>
        <translation>The path is too long to be kept in the configuration (over 200 bytes); it is remembered only until the program closes: %1</translation>
    </message>
    <message>
        <source>Om Vindra</source>
        <translation>About Vindra</translation>
    </message>
    <message>
        <source>Vindra %1

Sætter en styreenheds identitet, checksummer og logger data op mod en referencefil, tegner dem og viser boxens status.

Qt %2</source>
        <translation>Vindra %1

Compares a control unit&apos;s identity, checksums and logger data with a reference file, plots them and shows the box&apos;s status.

Qt %2</translation>
    </message>
    <message>
        <source>Vindra 9 april 2003</source>
        <translation>Vindra 9 April 2003</translation>
    </message>
    <message>
        <source>Henter Logger Data</source>
        <translation>Fetching logger data</translation>
    </message>
    <message>
        <source>Slet Log</source>
        <extracomment>A button 81 pixels wide.</extracomment>
        <translation>Erase log</translation>
    </message>
    <message>
        <source>Gem Som Ref</source>
        <extracomment>A button 89 pixels wide.</extracomment>
        <translation>Store as reference</translation>
    </message>
    <message>
        <source>Hent Tabeller</source>
        <extracomment>A button 89 pixels wide.</extracomment>
        <translation>Fetch tables</translation>
    </message>
    <message>
        <source>Rizorovi Logger Information</source>
        <translation>Rizorovi Logger Information</translation>
    </message>
    <message>
        <source>Program Checksum</source>
        <translation>Program checksum</translation>
    </message>
    <message>
        <source>Tabel Checksum</source>
        <translation>Table checksum</translation>
    </message>
    <message>
        <source>Antal Logget bytes</source>
        <translation>Logged bytes</translation>
    </message>
    <message>
        <source>Antal målinger</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Grund-Udmålings Information</source>
        <translation>Base measurement information</translation>
    </message>
    <message>
        <source>Fil Navn:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Ref-Log Bytes</source>
        <translation>Ref log bytes</translation>
    </message>
    <message>
        <source>Min</source>
        <extracomment>The least value of a channel, in a field 30 pixels wide.</extracomment>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <extracomment>The greatest value of a channel, in a field 30 pixels wide.</extracomment>
        <translation>Max</translation>
    </message>
    <message>
        <source>Filer</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Gem Sammenligning</source>
        <translation>Save comparison</translation>
    </message>
    <message>
        <source>Hent Sammenligning</source>
        <translation>Load comparison</translation>
    </message>
    <message>
        <source>Setup Comport</source>
        <translation>Setup Comport</translation>
    </message>
    <message>
        <source>Setup Baggrund</source>
        <translation>Setup background</translation>
    </message>
    <message>
        <source>Afslut</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Se mange real-tids parametre i boxen</source>
        <translation>See many real-time values of the box</translation>
    </message>
    <message>
        <source>Sammenlign</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Sammenlign en PC fil med boxens logger data</source>
        <translation>Compare a PC file with the box&apos;s logger data</translation>
    </message>
    <message>
        <source>Plots</source>
        <translation>Plots</translation>
    </message>
    <message>
        <source>Se diverse logger data med X-akse som tid</source>
        <translation>See various logger data with time as X axis</translation>
    </message>
    <message>
        <source>Tid/Lambda</source>
        <translation>Time/Lambda</translation>
    </message>
    <message>
        <source>Over 1V ved fuldgas. Varierende ved delgas</source>
        <translation>Above 1 V at full throttle. Varying at part throttle</translation>
    </message>
    <message>
        <source>Tid/RPM</source>
        <translation>Time/RPM</translation>
    </message>
    <message>
        <source>Helst ikke over 8000RPM !!</source>
        <translation>Preferably not above 8000 RPM !!</translation>
    </message>
    <message>
        <source>Tid/Potmeter</source>
        <translation>Time/Potmeter</translation>
    </message>
    <message>
        <source>Max værdien skal være ens inden for få pct. ved grundudmåling og logning fra banen</source>
        <translation>The max value must agree within a few percent in the base measurement and the logging from the track</translation>
    </message>
    <message>
        <source>Tid/Vand Temp</source>
        <translation>Time/Water temp</translation>
    </message>
    <message>
        <source>Skal være mellem 50 og 120gr på banen</source>
        <translation>Must be between 50 and 120 degrees on the track</translation>
    </message>
    <message>
        <source>Tid/Luft Temp</source>
        <translation>Time/Air temp</translation>
    </message>
    <message>
        <source>Kan sammenlignes ved grundudmåling og banen </source>
        <translation>Can be compared in the base measurement and on the track </translation>
    </message>
    <message>
        <source>Tid/Belastning</source>
        <translation>Time/Load</translation>
    </message>
    <message>
        <source>Belastningen er beregnet fra Luftmasse, MAP sensor eller Potmeter.</source>
        <translation>The load is computed from the air mass, the MAP sensor or the potmeter.</translation>
    </message>
    <message>
        <source>Tid/KL87</source>
        <translation>Time/KL87</translation>
    </message>
    <message>
        <source>Forsyningsspænding</source>
        <translation>Supply voltage</translation>
    </message>
    <message>
        <source>RPM/Belastning</source>
        <translation>RPM/Load</translation>
    </message>
    <message>
        <source>RPM/Lambda</source>
        <translation>RPM/Lambda</translation>
    </message>
    <message>
        <source>Hjælp</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>TWinPlotForm</name>
    <message>
        <source>WinPlotForm</source>
        <translation>WinPlotForm</translation>
    </message>
    <message>
        <source>&amp;Filer</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Åbn optagelse…</source>
        <translation>&amp;Open recording…</translation>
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
        <source>&amp;Rapport…</source>
        <translation>&amp;Report…</translation>
    </message>
    <message>
        <source>&amp;Luk vindue</source>
        <translation>&amp;Close window</translation>
    </message>
    <message>
        <source>&amp;Vis</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Fælles akse</source>
        <translation>&amp;Shared axis</translation>
    </message>
    <message>
        <source>&amp;Klokkeslæt</source>
        <translation>&amp;Clock time</translation>
    </message>
    <message>
        <source>&amp;Forløbet tid</source>
        <translation>&amp;Elapsed time</translation>
    </message>
    <message>
        <source>Boks</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>Statusoptagelse|*.csv</source>
        <translation>Status recording|*.csv</translation>
    </message>
    <message>
        <source>Optagelsen kan ikke vises:
%1</source>
        <translation>Cannot show the recording:
%1</translation>
    </message>
    <message>
        <source>Valget af tidsakse blev ikke gemt i %1</source>
        <translation>The choice of time axis was not saved in %1</translation>
    </message>
    <message>
        <source>Tid [s]</source>
        <translation>Time [s]</translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation>Filter: %1</translation>
    </message>
    <message>
        <source>Læg optagelserne op</source>
        <translation>Line the recordings up</translation>
    </message>
    <message>
        <source>Ved starten</source>
        <translation>At the start</translation>
    </message>
    <message>
        <source>Ved en markør</source>
        <translation>At a marker</translation>
    </message>
    <message>
        <source>Ved starten af et træk</source>
        <translation>At the start of a pull</translation>
    </message>
    <message>
        <source>Bankning</source>
        <extracomment>An example of a marker&apos;s text.</extracomment>
        <translation>Knock</translation>
    </message>
    <message>
        <source>&amp;Læg op:</source>
        <translation>&amp;Line up:</translation>
    </message>
    <message>
        <source>&amp;Markørens tekst begynder med:</source>
        <translation>The &amp;marker&apos;s text begins with:</translation>
    </message>
    <message>
        <source>&amp;Træk nr.:</source>
        <translation>&amp;Pull no.:</translation>
    </message>
    <message>
        <source>Ingen markør i %1 begynder med »%2«.</source>
        <translation>No marker in %1 begins with “%2”.</translation>
    </message>
    <message>
        <source>%1 har ikke træk nr. %2 (den har %3).</source>
        <translation>%1 has no pull no. %2 (it has %3).</translation>
    </message>
    <message>
        <source>Trækkene i %1 kan ikke findes: %2</source>
        <translation>The pulls of %1 cannot be found: %2</translation>
    </message>
    <message>
        <source>%1 har ingen rækker.</source>
        <translation>%1 has no rows.</translation>
    </message>
    <message>
        <source>&amp;Tilføj optagelse til sammenligning…</source>
        <translation>&amp;Add a recording to compare with…</translation>
    </message>
    <message>
        <source>&amp;Læg sammenligningen op…</source>
        <translation>&amp;Line the comparison up…</translation>
    </message>
    <message>
        <source>&amp;Fjern sammenligningen</source>
        <translation>&amp;Remove the comparison</translation>
    </message>
    <message>
        <source>%1 lagt over %2 af %3 linjer</source>
        <translation>%1 laid over %2 of %3 lines</translation>
    </message>
    <message>
        <source>%1 lagt over %2 af %3 spor</source>
        <translation>%1 laid over %2 of %3 lanes</translation>
    </message>
    <message>
        <source> (den har ikke %1)</source>
        <translation> (it has no %1)</translation>
    </message>
    <message>
        <source> (grafen har 8 linjer)</source>
        <translation> (the graph draws 8 lines)</translation>
    </message>
    <message>
        <source>Åbn først en optagelse (Filer &gt; Åbn optagelse…); den anden lægges over den.</source>
        <translation>Open a recording first (File &gt; Open recording…); the other is laid over it.</translation>
    </message>
    <message>
        <source>Optagelsen kan ikke lægges over:
%1</source>
        <translation>The recording cannot be laid over:
%1</translation>
    </message>
    <message>
        <source>Vindra-arbejdsområde|*.vws</source>
        <translation>Vindra workspace|*.vws</translation>
    </message>
    <message>
        <source>Åbn &amp;arbejdsområde…</source>
        <translation>Open &amp;workspace…</translation>
    </message>
    <message>
        <source>&amp;Gem arbejdsområde</source>
        <translation>&amp;Save workspace</translation>
    </message>
    <message>
        <source>Gem arbejdsområde &amp;som…</source>
        <translation>Save workspace &amp;as…</translation>
    </message>
    <message>
        <source>S&amp;eneste arbejdsområder</source>
        <translation>&amp;Recent workspaces</translation>
    </message>
    <message>
        <source>Anvend på &amp;hver optagelse</source>
        <translation>Apply to &amp;every recording</translation>
    </message>
    <message>
        <source>Arbejdsområdernes indstillinger blev ikke gemt i %1</source>
        <translation>The workspaces&apos; settings were not saved in %1</translation>
    </message>
    <message>
        <source>(ingen)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Arbejdsområdet kan ikke åbnes:
%1</source>
        <translation>The workspace cannot be opened:
%1</translation>
    </message>
    <message>
        <source>Arbejdsområdet %1 bruger navne, som %2 ikke har. Vælg, hvad hvert navn hedder her; svaret huskes i arbejdsområdet.</source>
        <translation>The workspace %1 uses names that %2 does not have. Choose what each name is called here; the answer is kept in the workspace.</translation>
    </message>
    <message>
        <source>Sporet %1 er udeladt</source>
        <translation>The lane %1 is left out</translation>
    </message>
</context>
<context>
    <name>TWriteThroughFile</name>
    <message>
        <source>Der blev ikke givet noget filnavn til optagelsen.</source>
        <translation>No file name was given for the recording.</translation>
    </message>
    <message>
        <source>Kan ikke optage til %1: det er en mappe.</source>
        <translation>Cannot record to %1: it is a folder.</translation>
    </message>
    <message>
        <source>Kan ikke optage til %1: filen er skrivebeskyttet.</source>
        <translation>Cannot record to %1: the file is read-only.</translation>
    </message>
    <message>
        <source>Kan ikke oprette %1: der findes allerede en fil med det navn.</source>
        <translation>Cannot create %1: a file of that name is there already.</translation>
    </message>
    <message>
        <source>Kan ikke oprette %1: %2</source>
        <translation>Cannot create %1: %2</translation>
    </message>
    <message>
        <source>Kan ikke optage til %1: en anden optagelse skrives i den.</source>
        <translation>Cannot record to %1: another recording is being written to it.</translation>
    </message>
    <message>
        <source>Optagelsesfilen er ikke åben.</source>
        <translation>The recording file is not open.</translation>
    </message>
    <message>
        <source>Kan ikke skrive til %1: %2</source>
        <translation>Cannot write to %1: %2</translation>
    </message>
    <message>
        <source>Kan ikke skrive til %1: kørslen blev stoppet, mens output ventede på sin læser.</source>
        <translation>Cannot write to %1: the run was stopped while the output waited for its reader.</translation>
    </message>
    <message>
        <source>Kan ikke skrive til %1: intet blev skrevet.</source>
        <translation>Cannot write to %1: nothing was written.</translation>
    </message>
    <message>
        <source>Filen %1 blev slettet, mens den blev skrevet.</source>
        <translation>The file %1 was deleted while it was being written.</translation>
    </message>
    <message>
        <source>Kan ikke skrive til %1 igen: den er ikke en fil for sig selv.</source>
        <translation>Cannot write to %1 again: it is no file of its own.</translation>
    </message>
    <message>
        <source>Kan ikke lukke %1: %2</source>
        <translation>Cannot close %1: %2</translation>
    </message>
</context>
</TS>
