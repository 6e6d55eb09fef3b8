<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="da">
<context>
    <name>TAlignment</name>
    <message>
        <source>%1: ingen markør begynder med &quot;%2&quot;</source>
        <translation>%1: no marker begins with &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: der er intet træk %2 (optagelsen har ingen)</source>
        <translation>%1: no pull %2 (it has none)</translation>
    </message>
    <message>
        <source>%1: der er intet træk %2 (optagelsen har 1)</source>
        <translation>%1: no pull %2 (it has 1)</translation>
    </message>
    <message>
        <source>%1: der er intet træk %2 (optagelsen har %3)</source>
        <translation>%1: no pull %2 (it has %3)</translation>
    </message>
    <message>
        <source>%1: træk: %2</source>
        <translation>%1: pulls: %2</translation>
    </message>
    <message>
        <source>%1: optagelsen har ingen rækker</source>
        <translation>%1: the recording has no rows</translation>
    </message>
</context>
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
    <name>TBoxSession</name>
    <message>
        <source>Box not responding</source>
        <translation>Box not responding</translation>
    </message>
</context>
<context>
    <name>TCar</name>
    <message>
        <source>massen skal være over 0 kg</source>
        <translation>the mass must be above 0 kg</translation>
    </message>
    <message>
        <source>luftmodstanden CdA skal være 0 m² eller mere</source>
        <translation>the drag area CdA must be 0 m² or more</translation>
    </message>
    <message>
        <source>rullemodstandens koefficient skal være 0 eller mere</source>
        <translation>the rolling resistance coefficient must be 0 or more</translation>
    </message>
    <message>
        <source>lufttrykket skal være over 0 hPa</source>
        <translation>the air pressure must be above 0 hPa</translation>
    </message>
    <message>
        <source>hastigheden skal have et udtryk</source>
        <translation>the speed needs an expression</translation>
    </message>
</context>
<context>
    <name>TCarDialog</name>
    <message>
        <source>Bil</source>
        <translation>Car</translation>
    </message>
    <message>
        <source> kg</source>
        <translation> kg</translation>
    </message>
    <message>
        <source> m²</source>
        <translation> m²</translation>
    </message>
    <message>
        <source> hPa</source>
        <translation> hPa</translation>
    </message>
    <message>
        <source>Hastigheden i km/t: en kolonne eller et udtryk, fx (Undriven_Wheels_1 + Undriven_Wheels_2) / 2</source>
        <translation>The speed in km/h: a column or an expression, e.g. (Undriven_Wheels_1 + Undriven_Wheels_2) / 2</translation>
    </message>
    <message>
        <source>&amp;Masse (med fører og brændstof):</source>
        <translation>&amp;Mass (with driver and fuel):</translation>
    </message>
    <message>
        <source>&amp;Luftmodstand CdA:</source>
        <translation>&amp;Drag area CdA:</translation>
    </message>
    <message>
        <source>&amp;Rullemodstand Crr:</source>
        <translation>&amp;Rolling resistance Crr:</translation>
    </message>
    <message>
        <source>Luft&amp;tryk:</source>
        <translation>Air &amp;pressure:</translation>
    </message>
    <message>
        <source>&amp;Hastighed:</source>
        <translation>&amp;Speed:</translation>
    </message>
    <message>
        <source>Bilen kan ikke bruges: %1</source>
        <translation>The car cannot be used: %1</translation>
    </message>
</context>
<context>
    <name>TCarStore</name>
    <message>
        <source>det er ikke JSON: %1 ved byte %2</source>
        <translation>it is no JSON: %1 at byte %2</translation>
    </message>
    <message>
        <source>den har ingen &quot;car&quot;</source>
        <translation>it has no &quot;car&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; skal være et tal</source>
        <translation>&quot;%1&quot; must be a number</translation>
    </message>
    <message>
        <source>&quot;speed&quot; skal være en tekst</source>
        <translation>&quot;speed&quot; must be a text</translation>
    </message>
    <message>
        <source>%1 er ingen bil:</source>
        <translation>%1 is no car:</translation>
    </message>
    <message>
        <source>%1 er beskadiget: %2</source>
        <translation>%1 is damaged: %2</translation>
    </message>
    <message>
        <source>%1; den bliver ikke rørt</source>
        <translation>%1; it is left as it is</translation>
    </message>
    <message>
        <source>Kan ikke gemme %1: %2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
</context>
<context>
    <name>TCellGrid</name>
    <message>
        <source>Rækker</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>The legend&apos;s title: a value&apos;s name, then its statistic (&quot;Lambda_Volt middel&quot;).</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2, %3 %4</source>
        <extracomment>A cell&apos;s place: the X column&apos;s name and range, then the Y column&apos;s.</extracomment>
        <translation>%1 %2, %3 %4</translation>
    </message>
    <message>
        <source>Antal: %1</source>
        <translation>Count: %1</translation>
    </message>
    <message>
        <source>Færre end %1 rækker: ingen værdi vist</source>
        <translation>Fewer than %1 rows: no value shown</translation>
    </message>
    <message>
        <source>rækker</source>
        <translation>rows</translation>
    </message>
    <message>
        <source>%1 − %2: %3</source>
        <extracomment>The difference&apos;s legend: the second drive&apos;s name minus the first&apos;s, then what is compared.</extracomment>
        <translation>%1 − %2: %3</translation>
    </message>
    <message>
        <source>Antal %1: %2, %3: %4</source>
        <translation>Count %1: %2, %3: %4</translation>
    </message>
    <message>
        <source>Ingen forskel: hver side skal have %1 rækker</source>
        <translation>No difference: each side needs %1 rows</translation>
    </message>
    <message>
        <source>  %1.   Gråt: færre end %2 rækker (deres antal vises).</source>
        <translation>  %1.   Grey: fewer than %2 rows (their count shown).</translation>
    </message>
    <message>
        <source>Middel: %1</source>
        <translation>Mean: %1</translation>
    </message>
    <message>
        <source>Mindst: %1</source>
        <translation>Least: %1</translation>
    </message>
    <message>
        <source>Størst: %1</source>
        <translation>Greatest: %1</translation>
    </message>
</context>
<context>
    <name>TCellTable</name>
    <message>
        <source>middel</source>
        <translation>mean</translation>
    </message>
    <message>
        <source>mindst</source>
        <translation>least</translation>
    </message>
    <message>
        <source>størst</source>
        <translation>greatest</translation>
    </message>
    <message>
        <source>antal</source>
        <translation>count</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er ikke et tal</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>kanterne skal stige: %1 efter %2</source>
        <translation>the edges must rise: %1 after %2</translation>
    </message>
    <message>
        <source>der skal være mindst to kanter</source>
        <translation>at least two edges are needed</translation>
    </message>
</context>
<context>
    <name>TCellTableForm</name>
    <message>
        <source>Sammenlign m&amp;ed…</source>
        <translation>Compare &amp;with…</translation>
    </message>
    <message>
        <source>&amp;Kopiér</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Gem som CSV…</source>
        <translation>&amp;Save as CSV…</translation>
    </message>
    <message>
        <source>Celletabel – %1</source>
        <translation>Cell table – %1</translation>
    </message>
    <message>
        <source>Water_Temp &gt;= 80 &amp;&amp; Potmeter &gt; 4</source>
        <extracomment>An example of a filter: the names are the columns&apos; identifiers, the same in every language.</extracomment>
        <translation>Water_Temp &gt;= 80 &amp;&amp; Potmeter &gt; 4</translation>
    </message>
    <message>
        <source>&amp;X:</source>
        <translation>&amp;X:</translation>
    </message>
    <message>
        <source>X-kanter:</source>
        <translation>X edges:</translation>
    </message>
    <message>
        <source>&amp;Y:</source>
        <translation>&amp;Y:</translation>
    </message>
    <message>
        <source>Y-kanter:</source>
        <translation>Y edges:</translation>
    </message>
    <message>
        <source>&amp;Værdi:</source>
        <translation>&amp;Value:</translation>
    </message>
    <message>
        <source>S&amp;tatistik:</source>
        <translation>S&amp;tatistic:</translation>
    </message>
    <message>
        <source>&amp;Mindste antal:</source>
        <extracomment>The fewest rows a cell must have to show its value.</extracomment>
        <translation>&amp;Minimum count:</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>V&amp;is:</source>
        <translation>S&amp;how:</translation>
    </message>
    <message>
        <source>%1: %2 – %3 × %4</source>
        <extracomment>The cell table&apos;s title: the statistic, the value, and the X and Y columns.</extracomment>
        <translation>%1: %2 – %3 × %4</translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation>Filter: %1</translation>
    </message>
    <message>
        <source>X-kanter: %1</source>
        <translation>X edges: %1</translation>
    </message>
    <message>
        <source>Y-kanter: %1</source>
        <translation>Y edges: %1</translation>
    </message>
    <message>
        <source>Kanterne giver %1 × %2 = %3 celler; en celletabel kan højst have %4. Brug færre kanter.</source>
        <translation>The edges make %1 × %2 = %3 cells; a cell table can have at most %4. Use fewer edges.</translation>
    </message>
    <message>
        <source>%1 har ingen kolonne %2</source>
        <translation>%1 has no column %2</translation>
    </message>
    <message>
        <source>Filter på %1: %2</source>
        <translation>Filter on %1: %2</translation>
    </message>
    <message>
        <source>CSV-fil|*.csv</source>
        <translation>CSV file|*.csv</translation>
    </message>
    <message>
        <source>Celletabellen blev ikke gemt i %1:
%2</source>
        <translation>The cell table was not saved to %1:
%2</translation>
    </message>
    <message>
        <source>Optagelse|*.csv</source>
        <translation>Recording|*.csv</translation>
    </message>
    <message>
        <source>Kan ikke sammenligne med optagelsen:
%1: %2</source>
        <translation>Cannot compare with the recording:
%1: %2</translation>
    </message>
</context>
<context>
    <name>TChannelStore</name>
    <message>
        <source>det er ikke JSON: %1 ved byte %2</source>
        <translation>it is no JSON: %1 at byte %2</translation>
    </message>
    <message>
        <source>den har ingen liste &quot;channels&quot;</source>
        <translation>it has no list of &quot;channels&quot;</translation>
    </message>
    <message>
        <source>kanal %1 skal have &quot;name&quot; og &quot;expression&quot; som tekster</source>
        <translation>channel %1 needs a &quot;name&quot; and an &quot;expression&quot; as texts</translation>
    </message>
    <message>
        <source>%1 er ingen liste over kanaler:</source>
        <translation>%1 is no list of channels:</translation>
    </message>
    <message>
        <source>%1 er beskadiget: %2</source>
        <translation>%1 is damaged: %2</translation>
    </message>
    <message>
        <source>%1; den bliver ikke rørt</source>
        <translation>%1; it is left as it is</translation>
    </message>
    <message>
        <source>Kan ikke gemme %1: %2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
</context>
<context>
    <name>TChannelsDialog</name>
    <message>
        <source>&amp;Tilføj</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Fjern</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Kanaler</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Kanalfilen %1 kan ikke bruges: %2. Den bliver ikke rørt; ret eller fjern den for at gemme kanaler.</source>
        <translation>The channel file %1 cannot be used: %2. It is left as it is; mend or remove it to save channels.</translation>
    </message>
    <message>
        <source>Navn</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Enhed</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Udtryk</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>Injector_Time * RPM / 1200</source>
        <extracomment>An example of an expression: the names are the columns&apos; identifiers, the same in every language.</extracomment>
        <translation>Injector_Time * RPM / 1200</translation>
    </message>
    <message>
        <source>InjDuty</source>
        <extracomment>An example of a channel&apos;s name (the injectors&apos; duty cycle).</extracomment>
        <translation>InjDuty</translation>
    </message>
    <message>
        <source>&amp;Navn:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Enhed:</source>
        <translation>&amp;Unit:</translation>
    </message>
    <message>
        <source>&amp;Udtryk:</source>
        <translation>&amp;Expression:</translation>
    </message>
    <message>
        <source>Kanalen skal have et navn</source>
        <translation>The channel needs a name</translation>
    </message>
    <message>
        <source>Navnet &quot;%1&quot; er optaget</source>
        <translation>The name &quot;%1&quot; is taken</translation>
    </message>
    <message>
        <source>Der skal stå et udtryk</source>
        <translation>An expression is needed</translation>
    </message>
    <message>
        <source>Findes ikke i denne kørsel: %1</source>
        <translation>Not available on this drive: %1</translation>
    </message>
    <message>
        <source>Kanal %1 (%2): %3</source>
        <translation>Channel %1 (%2): %3</translation>
    </message>
    <message>
        <source>intet navn</source>
        <translation>no name</translation>
    </message>
    <message>
        <source>Kanalerne kunne ikke gemmes i %1: %2</source>
        <translation>The channels could not be saved to %1: %2</translation>
    </message>
</context>
<context>
    <name>TColumnsDialog</name>
    <message>
        <source>Kolonner</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>%1 (kanal)</source>
        <translation>%1 (channel)</translation>
    </message>
    <message>
        <source>Vis disse, hver i sit eget spor (højst %1):</source>
        <translation>Show these, each in its own lane (at most %1):</translation>
    </message>
    <message>
        <source>Vælg mindst én.</source>
        <translation>Tick at least one.</translation>
    </message>
    <message>
        <source>%1 valgt; en graf viser højst %2.</source>
        <translation>%1 ticked; a plot shows at most %2.</translation>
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
    <name>TCycleCondition</name>
    <message>
        <source>Betingelsen er tom.</source>
        <translation>The condition is empty.</translation>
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
    <name>TExportAll</name>
    <message>
        <source>Filter: %1</source>
        <translation>Filter: %1</translation>
    </message>
    <message>
        <source>Histogram – %1</source>
        <translation>Histogram – %1</translation>
    </message>
</context>
<context>
    <name>TExprFault</name>
    <message>
        <source>Uventet operator &quot;%1&quot; ved position %2</source>
        <translation>Unexpected operator &quot;%1&quot; found at position %2</translation>
    </message>
    <message>
        <source>Ukendt symbol &quot;%1&quot; ved position %2.</source>
        <translation>Unexpected token &quot;%1&quot; found at position %2.</translation>
    </message>
    <message>
        <source>Udtrykket slutter for tidligt ved position %2</source>
        <translation>Unexpected end of expression at position %2</translation>
    </message>
    <message>
        <source>Uventet komma mellem argumenter ved position %2</source>
        <translation>Unexpected argument separator at position %2</translation>
    </message>
    <message>
        <source>Argumenter uden en funktion (position: %2)</source>
        <translation>Function arguments used without a function (position: %2)</translation>
    </message>
    <message>
        <source>Uventet værdi &quot;%1&quot; ved position %2</source>
        <translation>Unexpected value &quot;%1&quot; found at position %2</translation>
    </message>
    <message>
        <source>Uventet navn &quot;%1&quot; ved position %2</source>
        <translation>Unexpected variable &quot;%1&quot; found at position %2</translation>
    </message>
    <message>
        <source>Uventet parentes &quot;%1&quot; ved position %2</source>
        <translation>Unexpected parenthesis &quot;%1&quot; at position %2</translation>
    </message>
    <message>
        <source>Uventet tekst ved position %2.</source>
        <translation>Unexpected string token found at position %2.</translation>
    </message>
    <message>
        <source>En tekstfunktion fik et argument, der ikke er en tekst.</source>
        <translation>String function called with a non string type of argument.</translation>
    </message>
    <message>
        <source>En tekst står, hvor der skal stå et tal.</source>
        <translation>String value used where a numerical argument is expected.</translation>
    </message>
    <message>
        <source>En parentes mangler</source>
        <translation>Missing parenthesis</translation>
    </message>
    <message>
        <source>Uventet funktion &quot;%1&quot; ved position %2</source>
        <translation>Unexpected function &quot;%1&quot; at position %2</translation>
    </message>
    <message>
        <source>Teksten fra position %2 slutter ikke.</source>
        <translation>Unterminated string starting at position %2.</translation>
    </message>
    <message>
        <source>For mange argumenter til funktionen &quot;%1&quot; ved position %2</source>
        <translation>Too many parameters for function &quot;%1&quot; at expression position %2</translation>
    </message>
    <message>
        <source>For få argumenter til funktionen &quot;%1&quot; ved position %2</source>
        <translation>Too few parameters for function &quot;%1&quot; at expression position %2</translation>
    </message>
    <message>
        <source>Operatoren &quot;%1&quot; ved position %2 passer ikke til sine værdier.</source>
        <translation>No suitable overload for operator &quot;%1&quot; at position %2.</translation>
    </message>
    <message>
        <source>En tekst kan kun bruges som argument til en funktion!</source>
        <translation>Strings must only be used as function arguments!</translation>
    </message>
    <message>
        <source>Ugyldigt navn på en funktion, variabel eller konstant: &quot;%1&quot;.</source>
        <translation>Invalid function-, variable- or constant name: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ugyldigt navn på en operator: &quot;%1&quot;.</source>
        <translation>Invalid binary operator identifier: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ugyldigt navn på et fortegn: &quot;%1&quot;.</source>
        <translation>Invalid infix operator identifier: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ugyldigt navn på en efterstillet operator: &quot;%1&quot;.</source>
        <translation>Invalid postfix operator identifier: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Operatoren &quot;%1&quot; støder sammen med en indbygget operator.</source>
        <translation>user defined binary operator &quot;%1&quot; conflicts with a built in operator.</translation>
    </message>
    <message>
        <source>Ugyldig henvisning til en funktion.</source>
        <translation>Invalid pointer to callback function.</translation>
    </message>
    <message>
        <source>Ugyldig henvisning til en variabel.</source>
        <translation>Invalid pointer to variable.</translation>
    </message>
    <message>
        <source>Udtrykket er tomt.</source>
        <translation>Expression is empty.</translation>
    </message>
    <message>
        <source>Navnet er allerede brugt</source>
        <translation>Name conflict</translation>
    </message>
    <message>
        <source>Ugyldig rang for en operator (den skal være nul eller mere).</source>
        <translation>Invalid value for operator priority (must be greater or equal to zero).</translation>
    </message>
    <message>
        <source>Værdien ligger uden for funktionens område</source>
        <translation>Domain error</translation>
    </message>
    <message>
        <source>Division med nul</source>
        <translation>Divide by zero</translation>
    </message>
    <message>
        <source>Fejl i udtrykket.</source>
        <translation>Parser error.</translation>
    </message>
    <message>
        <source>Decimaltegnet er det samme som kommaet mellem argumenter.</source>
        <translation>Decimal separator is identic to function argument separator.</translation>
    </message>
    <message>
        <source>Operatoren &quot;%1&quot; skal stå efter en slutparentes.</source>
        <translation>The &quot;%1&quot; operator must be preceded by a closing bracket.</translation>
    </message>
    <message>
        <source>Betingelsen med &quot;?&quot; mangler sin del efter &quot;:&quot;</source>
        <translation>If-then-else operator is missing an else clause</translation>
    </message>
    <message>
        <source>Kolon på et forkert sted ved position %2</source>
        <translation>Misplaced colon at position %2</translation>
    </message>
    <message>
        <source>For få beregninger til at regne alle rækker på én gang.</source>
        <translation>Number of computations to small for bulk mode. (Vectorisation overhead too costly)</translation>
    </message>
    <message>
        <source>Et navn er for langt.</source>
        <translation>Identifier too long.</translation>
    </message>
    <message>
        <source>Udtrykket er for langt.</source>
        <translation>Expression too long.</translation>
    </message>
    <message>
        <source>Udtrykket indeholder tegn, der ikke kan vises!</source>
        <translation>Invalid non printable characters found in expression/identifer!</translation>
    </message>
    <message>
        <source>Intern fejl</source>
        <translation>Internal error</translation>
    </message>
    <message>
        <source>Fejl i udtrykket: %1</source>
        <translation>Fault in the expression: %1</translation>
    </message>
    <message>
        <source>&quot;=&quot; ville sætte en værdi; sammenlign med &quot;==&quot;</source>
        <translation>&quot;=&quot; would set a value; compare with &quot;==&quot;</translation>
    </message>
    <message>
        <source>udtrykket giver %1 værdier adskilt af &quot;,&quot;; det skal give én</source>
        <translation>the expression gives %1 values separated by &quot;,&quot;; it must give one</translation>
    </message>
    <message>
        <source>ukendt navn &quot;%1&quot;</source>
        <translation>unknown name &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 ved position %2</source>
        <translation>%1 at position %2</translation>
    </message>
    <message>
        <source>navnet &quot;%1&quot; bruges allerede af en kolonne</source>
        <translation>the name &quot;%1&quot; is taken by a column</translation>
    </message>
</context>
<context>
    <name>TExpressionEdit</name>
    <message>
        <source>De navne et udtryk kan bruge; klik på et for at sætte det ind</source>
        <translation>The names an expression can use; click one to insert it</translation>
    </message>
    <message>
        <source>Der skal stå et udtryk</source>
        <translation>An expression is needed</translation>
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
    <name>THistogramBars</name>
    <message>
        <source>prøver</source>
        <translation>samples</translation>
    </message>
    <message>
        <source>%1
%2 rækker
%3 %4, %5 % af tiden</source>
        <translation>%1
%2 rows
%3 %4, %5 % of the time</translation>
    </message>
    <message>
        <source>Andel af tiden [%]</source>
        <translation>Share of the time [%]</translation>
    </message>
    <message>
        <source>Tid [%1]</source>
        <translation>Time [%1]</translation>
    </message>
</context>
<context>
    <name>THistogramForm</name>
    <message>
        <source>&amp;Kopiér</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Gem som CSV…</source>
        <translation>&amp;Save as CSV…</translation>
    </message>
    <message>
        <source>Histogram – %1</source>
        <translation>Histogram – %1</translation>
    </message>
    <message>
        <source>Sekunder</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Procent af tiden</source>
        <translation>Per cent of the time</translation>
    </message>
    <message>
        <source>%1 lige store bånd over værdiernes område</source>
        <translation>%1 equal bands over the values&apos; range</translation>
    </message>
    <message>
        <source>Water_Temp &gt;= 80 &amp;&amp; Potmeter &gt; 4</source>
        <extracomment>An example of a filter: the names are the columns&apos; identifiers, the same in every language.</extracomment>
        <translation>Water_Temp &gt;= 80 &amp;&amp; Potmeter &gt; 4</translation>
    </message>
    <message>
        <source>&amp;Sæt:</source>
        <translation>Se&amp;t:</translation>
    </message>
    <message>
        <source>&amp;Værdi:</source>
        <translation>&amp;Value:</translation>
    </message>
    <message>
        <source>K&amp;anter:</source>
        <translation>&amp;Edges:</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>V&amp;is:</source>
        <translation>S&amp;how:</translation>
    </message>
    <message>
        <source>Over hele optagelsen.</source>
        <translation>Over the whole recording.</translation>
    </message>
    <message>
        <source>Over strækningen fra %1 s til %2 s, markeret i grafen.</source>
        <translation>Over the span from %1 s to %2 s, marked in the graph.</translation>
    </message>
    <message>
        <source>Der er ingen værdi at vise.</source>
        <translation>There is no value to show.</translation>
    </message>
    <message>
        <source>Kanter: %1</source>
        <translation>Edges: %1</translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation>Filter: %1</translation>
    </message>
    <message>
        <source>%1 har ingen kolonne %2</source>
        <translation>%1 has no column %2</translation>
    </message>
    <message>
        <source>CSV-fil|*.csv</source>
        <translation>CSV file|*.csv</translation>
    </message>
    <message>
        <source>Histogrammet blev ikke gemt i %1:
%2</source>
        <translation>The histogram was not saved to %1:
%2</translation>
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
        <translation>The choice applies from the next start.</translation>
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
    <name>TPowerCurve</name>
    <message>
        <source>ingen hastighed: &quot;%1&quot;: %2</source>
        <translation>no speed: &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>ingen RPM: &quot;%1&quot;: %2</source>
        <translation>no RPM: &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>ingen hastighed: &quot;%1&quot; har ingen værdi i trækket</source>
        <translation>no speed: &quot;%1&quot; has no value in the pull</translation>
    </message>
    <message>
        <source>ingen hastighed: &quot;%1&quot; har kun en værdi i %2 af trækkets rækker</source>
        <translation>no speed: &quot;%1&quot; has a value in only %2 rows of the pull</translation>
    </message>
    <message>
        <source>hastigheden stiger ikke (%1 til højst %2 km/t)</source>
        <translation>the speed does not rise (%1 to at most %2 km/h)</translation>
    </message>
    <message>
        <source>ingen bil: %1</source>
        <translation>no car: %1</translation>
    </message>
    <message>
        <source>ingen hastighed: for få rækker til at følge dens ændring</source>
        <translation>no speed: too few rows to follow its rate</translation>
    </message>
    <message>
        <source>RPM ændrer sig ikke i trækket</source>
        <translation>RPM does not change within the pull</translation>
    </message>
    <message>
        <source>trækket spænder ikke over noget helt hundrede RPM</source>
        <translation>the pull spans no multiple of 100 RPM</translation>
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
    <name>TPullsForm</name>
    <message>
        <source>Fuldlastkurver</source>
        <translation>Full-load curves</translation>
    </message>
    <message>
        <source>Tilføj optagelse…</source>
        <translation>Add recording…</translation>
    </message>
    <message>
        <source>Bil…</source>
        <translation>Car…</translation>
    </message>
    <message>
        <source>Træk – %1</source>
        <translation>Pulls – %1</translation>
    </message>
    <message>
        <source>Fil</source>
        <extracomment>The pulls table&apos;s column headers: the file, the pull&apos;s start, its RPM from and to, its duration, how often it knocked, its greatest power and the RPM of that power.</extracomment>
        <translation>File</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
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
        <source>Varighed [s]</source>
        <translation>Duration [s]</translation>
    </message>
    <message>
        <source>Bankning</source>
        <translation>Knock</translation>
    </message>
    <message>
        <source>Største effekt [kW]</source>
        <translation>Greatest power [kW]</translation>
    </message>
    <message>
        <source>ved RPM</source>
        <translation>at RPM</translation>
    </message>
    <message>
        <source>Y: en kolonne eller kanal, eller et udtryk over deres navne</source>
        <translation>Y: any column or channel, or an expression over their identifiers</translation>
    </message>
    <message>
        <source>Pedalbetingelsen: de rækker, hvor den gælder, kan danne et træk</source>
        <translation>The pedal condition: the rows where it holds can make a pull</translation>
    </message>
    <message>
        <source>Boksens og referencens fuldlastkurver fra sammenligningen, stiplede</source>
        <translation>The box&apos;s and the reference&apos;s full-load curves of the comparison, dashed</translation>
    </message>
    <message>
        <source>&amp;Pedalbetingelse:</source>
        <translation>&amp;Pedal condition:</translation>
    </message>
    <message>
        <source>Loggene har ingen kontakt for fuld gas: et træk er, hvor potmeteret står på mindst 80 % af sin vandring.</source>
        <translation>The logs have no full-throttle switch: a pull is where the potmeter stands at 80 % of its travel or more.</translation>
    </message>
    <message>
        <source>&amp;Y-værdi:</source>
        <translation>&amp;Y value:</translation>
    </message>
    <message>
        <source>Bilen som effekt og moment regnes for: masse, luftmodstand, rullemodstand, lufttryk og hastighed</source>
        <translation>The car the power and torque are worked out for: mass, drag, rolling resistance, air pressure and speed</translation>
    </message>
    <message>
        <source>Effekt [kW]</source>
        <translation>Power [kW]</translation>
    </message>
    <message>
        <source>Moment [Nm]</source>
        <translation>Torque [Nm]</translation>
    </message>
    <message>
        <source>Bilen kan ikke læses:
%1</source>
        <translation>The car cannot be read:
%1</translation>
    </message>
    <message>
        <source>Bilen kan ikke gemmes:
%1</source>
        <translation>The car cannot be saved:
%1</translation>
    </message>
    <message>
        <source>Optagelse|*.csv</source>
        <translation>Recording|*.csv</translation>
    </message>
    <message>
        <source>Kan ikke tilføje optagelsen:
%1: %2</source>
        <translation>Cannot add the recording:
%1: %2</translation>
    </message>
    <message>
        <source>ingen</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Ingen træk i disse optagelser.</source>
        <translation>No pulls in these recordings.</translation>
    </message>
    <message>
        <source>Ingen træk i denne optagelse.</source>
        <translation>No pulls in this recording.</translation>
    </message>
    <message>
        <source>Effekt og moment regnes ud fra bilen: angiv den under &quot;Bil…&quot;.</source>
        <translation>Power and torque are worked out from the car: give it under &quot;Car…&quot;.</translation>
    </message>
    <message>
        <source>Effekt</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Torque</translation>
    </message>
    <message>
        <source>Grafen har plads til %1 træk: de første %1 af de %2 valgte er tegnet.</source>
        <translation>The graph has room for %1 pulls: the first %1 of the %2 ticked are drawn.</translation>
    </message>
    <message>
        <source>Ingen kurve for %1</source>
        <translation>No curve for %1</translation>
    </message>
    <message>
        <source>Y-værdi &quot;%1&quot; i %2: %3</source>
        <translation>Y value &quot;%1&quot; on %2: %3</translation>
    </message>
    <message>
        <source>Grafen har plads til %1 træk ved siden af fuldlastkurverne: de første %1 af de %2 valgte er tegnet.</source>
        <translation>The graph has room for %1 pulls beside the full-load curves: the first %1 of the %2 ticked are drawn.</translation>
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
    <name>TScatterDialog</name>
    <message>
        <source>Punktplot</source>
        <translation>Scatter</translation>
    </message>
    <message>
        <source>valgfrit, fx Water_Temp &gt;= 80 &amp;&amp; Potmeter &gt; 4</source>
        <extracomment>The names in the example are the columns&apos; identifiers, the same in every language.</extracomment>
        <translation>optional, e.g. Water_Temp &gt;= 80 &amp;&amp; Potmeter &gt; 4</translation>
    </message>
    <message>
        <source>&amp;X:</source>
        <translation>&amp;X:</translation>
    </message>
    <message>
        <source>&amp;Y:</source>
        <translation>&amp;Y:</translation>
    </message>
    <message>
        <source>&amp;Farve efter:</source>
        <translation>&amp;Colour by:</translation>
    </message>
    <message>
        <source>F&amp;ilter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Punktplottet kan ikke vises</source>
        <translation>The scatter cannot be shown</translation>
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
    <name>TStatsPanel</name>
    <message>
        <source>&amp;Kopiér</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Gem som CSV…</source>
        <translation>&amp;Save as CSV…</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Sporene</source>
        <translation>Lanes</translation>
    </message>
    <message>
        <source>Alle kolonner</source>
        <translation>All columns</translation>
    </message>
    <message>
        <source>Water_Temp &gt;= 80 &amp;&amp; Potmeter &gt; 4</source>
        <extracomment>An example of a filter: the names are the columns&apos; identifiers, the same in every language.</extracomment>
        <translation>Water_Temp &gt;= 80 &amp;&amp; Potmeter &gt; 4</translation>
    </message>
    <message>
        <source>Kolonne</source>
        <extracomment>The table&apos;s column headers: the column, its rows, its least, greatest and mean value, its standard deviation, its time, and its time above the high limit and below the low one.</extracomment>
        <translation>Column</translation>
    </message>
    <message>
        <source>Rækker</source>
        <translation>Rows</translation>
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
        <source>Std.afv.</source>
        <translation>Std. dev.</translation>
    </message>
    <message>
        <source>Tid [s]</source>
        <translation>Time [s]</translation>
    </message>
    <message>
        <source>Over høj [s]</source>
        <translation>Above high [s]</translation>
    </message>
    <message>
        <source>Under lav [s]</source>
        <translation>Below low [s]</translation>
    </message>
    <message>
        <source>&amp;Vis:</source>
        <translation>S&amp;how:</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Hele optagelsen. Ctrl+træk i grafen markerer en strækning.</source>
        <translation>The whole recording. Ctrl+drag in the graph marks a span.</translation>
    </message>
    <message>
        <source>Strækningen fra %1 s til %2 s (%3 s). Esc eller et klik i grafen rydder den.</source>
        <translation>The span from %1 s to %2 s (%3 s). Esc or a click in the graph clears it.</translation>
    </message>
    <message>
        <source>Ingen optagelse vises.</source>
        <translation>No recording is shown.</translation>
    </message>
    <message>
        <source>Grænserne: %1</source>
        <translation>The limits: %1</translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation>Filter: %1</translation>
    </message>
    <message>
        <source>Filter i %1: %2</source>
        <translation>Filter on %1: %2</translation>
    </message>
    <message>
        <source>B − A</source>
        <translation>B − A</translation>
    </message>
    <message>
        <source>CSV-fil|*.csv</source>
        <translation>CSV file|*.csv</translation>
    </message>
    <message>
        <source>Statistikken blev ikke gemt i %1:
%2</source>
        <translation>The statistics were not saved to %1:
%2</translation>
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
        <source>SW-Name</source>
        <extracomment>The software name&apos;s place before a box or file has given one: the same in every language.</extracomment>
        <translation>SW-Name</translation>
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
        <source>Der er intet at analysere endnu.
Åbn en optagelse (Filer &gt; Åbn optagelse…) eller hent en sammenligning først.</source>
        <translation>There is nothing to analyse yet.
Open a recording (File &gt; Open recording…) or load a comparison first.</translation>
    </message>
    <message>
        <source>&amp;Analyse</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>&amp;Punktplot…</source>
        <translation>&amp;Scatter…</translation>
    </message>
    <message>
        <source>&amp;Celletabel…</source>
        <translation>&amp;Cell table…</translation>
    </message>
    <message>
        <source>T&amp;ræk…</source>
        <translation>&amp;Pulls…</translation>
    </message>
    <message>
        <source>&amp;Kanaler…</source>
        <translation>C&amp;hannels…</translation>
    </message>
    <message>
        <source>Histo&amp;gram…</source>
        <translation>Histo&amp;gram…</translation>
    </message>
    <message>
        <source>S&amp;tatistik</source>
        <translation>S&amp;tatistics</translation>
    </message>
    <message>
        <source>K&amp;olonner…</source>
        <translation>C&amp;olumns…</translation>
    </message>
    <message>
        <source>Filteret i %1: %2</source>
        <translation>Filter on %1: %2</translation>
    </message>
    <message>
        <source>%1 i %2: %3</source>
        <translation>%1 on %2: %3</translation>
    </message>
    <message>
        <source>Punktplot – %1</source>
        <translation>Scatter – %1</translation>
    </message>
    <message>
        <source>Kolonner vælges til en optagelse: åbn en først (Filer &gt; Åbn optagelse…).</source>
        <translation>Columns are chosen for a recording: open one first (File &gt; Open recording…).</translation>
    </message>
    <message>
        <source>Kan ikke vise optagelsen:
%1</source>
        <translation>Cannot show the recording:
%1</translation>
    </message>
    <message>
        <source>Boksens og referencens log</source>
        <translation>Box and reference logs</translation>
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
        <source>%1 (den har ikke %2)</source>
        <translation>%1 (it has no %2)</translation>
    </message>
    <message>
        <source>%1 (grafen har 8 linjer)</source>
        <translation>%1 (the graph draws 8 lines)</translation>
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
        <source>Fuldlastkurverne er af belastning og lambda (Volt): vælg en af dem som Y for at se dem.</source>
        <translation>The full-load curves are of load and lambda (Volt): choose one of them as Y to see them.</translation>
    </message>
    <message>
        <source>Boksens fulde last</source>
        <translation>Box full load</translation>
    </message>
    <message>
        <source>Referencens fulde last</source>
        <translation>Reference full load</translation>
    </message>
    <message>
        <source>Der er ingen træk at finde endnu.
Åbn en optagelse (Filer &gt; Åbn optagelse…) først.</source>
        <translation>There are no pulls to find yet.
Open a recording (File &gt; Open recording…) first.</translation>
    </message>
    <message>
        <source>Der er ingen optagelse eller sammenligning at lave en rapport af.</source>
        <translation>There is no recording or comparison to make a report of.</translation>
    </message>
    <message>
        <source>Rapporten kunne ikke laves: %1</source>
        <translation>The report could not be made: %1</translation>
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
    <message>
        <source>Sammenligningens logs</source>
        <translation>The comparison&apos;s logs</translation>
    </message>
    <message>
        <source>Optagelsen i vinduet</source>
        <translation>The recording in the window</translation>
    </message>
    <message>
        <source>Rapporten kan vise %1 eller de afkrydsede træks optagelser: %2. Den viser højst to optagelser, de to første.</source>
        <translation>The report can show %1 or the recordings of the ticked pulls: %2. It shows two recordings at most, the first two.</translation>
    </message>
    <message>
        <source>Rapporten kan vise %1 eller de afkrydsede træks optagelser: %2.</source>
        <translation>The report can show %1 or the recordings of the ticked pulls: %2.</translation>
    </message>
    <message>
        <source>De afkrydsede træks optagelser</source>
        <translation>The ticked pulls&apos; recordings</translation>
    </message>
</context>
<context>
    <name>TWorkspace</name>
    <message>
        <source>linje %1 (byte %2)</source>
        <translation>line %1 (byte %2)</translation>
    </message>
    <message>
        <source>kanal %1</source>
        <translation>channel %1</translation>
    </message>
    <message>
        <source>punktplot %1</source>
        <translation>scatter %1</translation>
    </message>
    <message>
        <source>tabel %1</source>
        <translation>table %1</translation>
    </message>
    <message>
        <source>histogram %1</source>
        <translation>histogram %1</translation>
    </message>
    <message>
        <source>%1 i %2</source>
        <extracomment>A value inside another in a workspace file, as in: &quot;statistic&quot; i tabel 2.</extracomment>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1 skal være en tekst</source>
        <translation>%1 must be a text</translation>
    </message>
    <message>
        <source>%1 skal være en liste af stigende tal</source>
        <translation>%1 must be a list of rising numbers</translation>
    </message>
    <message>
        <source>%1 skal have mindst to kanter</source>
        <translation>%1 must hold at least two edges</translation>
    </message>
    <message>
        <source>%1 skal være et tal</source>
        <translation>%1 must be a number</translation>
    </message>
    <message>
        <source>%1 stiger ikke over kanten før den</source>
        <translation>%1 does not rise above the edge before it</translation>
    </message>
    <message>
        <source>%1 skal være en liste</source>
        <translation>%1 must be a list</translation>
    </message>
    <message>
        <source>%1 skal være et objekt</source>
        <translation>%1 must be an object</translation>
    </message>
    <message>
        <source>%1 er ikke &quot;%2&quot;: dette er intet Vindra-arbejdsområde</source>
        <translation>%1 is not &quot;%2&quot;: this is no Vindra workspace</translation>
    </message>
    <message>
        <source>%1 mangler: dette er intet Vindra-arbejdsområde</source>
        <translation>%1 is missing: this is no Vindra workspace</translation>
    </message>
    <message>
        <source>%1 skal være et helt tal fra 1</source>
        <translation>%1 must be a whole number from 1</translation>
    </message>
    <message>
        <source>%1 er %2, nyere end dette program læser (%3)</source>
        <translation>%1 is %2, newer than this program reads (%3)</translation>
    </message>
    <message>
        <source>%1 skal have &quot;name&quot; og &quot;expression&quot; som tekster</source>
        <translation>%1 needs a &quot;name&quot; and an &quot;expression&quot; as texts</translation>
    </message>
    <message>
        <source>%1 har intet bogstav eller ciffer</source>
        <translation>%1 has no letter or digit</translation>
    </message>
    <message>
        <source>%1 skal være en liste af identifikatorer</source>
        <translation>%1 must be a list of identifiers</translation>
    </message>
    <message>
        <source>%1 skal være en identifikator</source>
        <translation>%1 must be an identifier</translation>
    </message>
    <message>
        <source>%1 skal være true eller false</source>
        <translation>%1 must be true or false</translation>
    </message>
    <message>
        <source>%1 er &quot;%2&quot;, ingen statistik (mean, min, max eller count)</source>
        <translation>%1 is &quot;%2&quot;, no statistic (mean, min, max or count)</translation>
    </message>
    <message>
        <source>%1 har kanter til mere end %2 celler</source>
        <translation>%1 has edges of more than %2 cells</translation>
    </message>
    <message>
        <source>%1 skal være et objekt af navne</source>
        <translation>%1 must be an object of names</translation>
    </message>
    <message>
        <source>%1 skal nævne en identifikator</source>
        <translation>%1 must name an identifier</translation>
    </message>
    <message>
        <source>%1 skal være &quot;clock&quot; eller &quot;elapsed&quot;</source>
        <translation>%1 must be &quot;clock&quot; or &quot;elapsed&quot;</translation>
    </message>
    <message>
        <source>%1: ikke JSON: %2</source>
        <translation>%1: no JSON: %2</translation>
    </message>
    <message>
        <source>%1: intet Vindra-arbejdsområde: filen er intet JSON-objekt</source>
        <translation>%1: no Vindra workspace: the file is no JSON object</translation>
    </message>
    <message>
        <source>%1: intet Vindra-arbejdsområde:</source>
        <translation>%1: no Vindra workspace:</translation>
    </message>
    <message>
        <source>kanal %1: %2</source>
        <translation>channel %1: %2</translation>
    </message>
    <message>
        <source>%1 har ingen kolonne %2</source>
        <translation>%1 has no column %2</translation>
    </message>
    <message>
        <source>kanterne giver mere end %1 celler</source>
        <translation>the edges make more than %1 cells</translation>
    </message>
    <message>
        <source>filter &quot;%1&quot;: %2</source>
        <translation>filter &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Kan ikke gemme %1: det, der ligger der, er intet arbejdsområde, som dette program kan læse (%2); det bliver ikke rørt</source>
        <translation>Cannot save %1: what is there is no workspace this program reads (%2); it is left as it is</translation>
    </message>
    <message>
        <source>Kan ikke gemme %1: %2</source>
        <translation>Cannot save %1: %2</translation>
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
