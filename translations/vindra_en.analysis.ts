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
        <source>Antal: %1</source>
        <translation>Count: %1</translation>
    </message>
    <message>
        <source>Middel: %1
Mindst: %2
Størst: %3</source>
        <translation>Mean: %1
Least: %2
Greatest: %3</translation>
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
    <name>TCycleCondition</name>
    <message>
        <source>Betingelsen er tom.</source>
        <translation>The condition is empty.</translation>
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
    <name>THistogramBars</name>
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
    <message>
        <source>prøver</source>
        <translation>samples</translation>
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
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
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
    <message>
        <source>K&amp;anter:</source>
        <translation>&amp;Edges:</translation>
    </message>
    <message>
        <source>V&amp;is:</source>
        <translation>S&amp;how:</translation>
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
    <name>TWinPlotForm</name>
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
        <source>Boks</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Reference</translation>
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
</TS>
