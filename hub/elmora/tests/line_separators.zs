# Every character Unicode counts as a line break is a control character to the gates, as C0 and
# DEL are: NEXT LINE (C2 85), LINE SEPARATOR (E2 80 A8) and PARAGRAPH SEPARATOR (E2 80 A9) are
# refused by the hub in every value, by the scroll in element names and data, by a list in a cell,
# and by the SDK's gate in every host command a plug-in makes (here from a designer's action).
load Ambrel
function $Show Elmora
text $Show$Votes 0
function $Show$Votes Fennick field_id=votes
container $Show$Banner
function $Show$Reset Marrek field_id=reset
geometry $Show$Credits Ambrel
expect-log

set $Show*FUNCTION*Elmora*in = ON votes SET ab
expect $Show*FUNCTION*Elmora*error = Elmora error. Value refused: field id 'votes' takes no control character (U+0085 at byte 1).\n
set $Show*FUNCTION*Elmora*in = ON votes SET ab 
expect $Show*FUNCTION*Elmora*error = Elmora error. Value refused: field id 'votes' takes no control character (U+2028 at byte 2).\n
set $Show*FUNCTION*Elmora*in = ON votes SET  x
expect $Show*FUNCTION*Elmora*error = Elmora error. Value refused: field id 'votes' takes no control character (U+2029 at byte 0).\n
expect-command 1 MAIN*CONFIGURATION*FONT_CODE GET
expect-no-command
expect $Show$Votes*GEOM*TEXT = 0
set $Show*FUNCTION*Elmora*in = ON votes SET Å…€
expect $Show*FUNCTION*Elmora*error =
expect $Show$Votes*GEOM*TEXT = Å…€

set $Show$Reset*FUNCTION*Marrek*action = $Show$Banner*ACTIVE SET 0 0 $Show$Banner*ACTIVE SET 1
set $Show*FUNCTION*Elmora*in = ON reset SET 1
expect-command-part *FUNCTION*Marrek*input SET 1
expect-no-command
expect-log Marrek: host command with a control character refused: '0 $Show$Banner*ACTIVE SET 0\u20290 $Show$Banner*ACTIVE SET 1'
expect $Show$Banner*ACTIVE = 1

# The hub refuses the characters as they stand in a document; the scroll refuses them where a
# character reference gives them, in an element name, a data value and a data field's name.
set $Show*FUNCTION*Elmora*in = ON 1 SET <entry><element name="a b"/></entry>
expect $Show*FUNCTION*Elmora*error = Elmora error. Value refused: field id '1' takes no control character (U+2028 at byte 23).\n
set $Show*FUNCTION*Elmora*in = ON 1 SET <entry><element name="a&#x2028;b"/></entry>
expect $Show*FUNCTION*Elmora*error = Elmora error. Field id '1' refused the value: element data refused: the element name 'a\\u2028b' holds a line break, a control character, '*' or '$'\n
set $Show*FUNCTION*Elmora*in = ON 1 SET <entry><element name="a"><data><entry name="t">x&#x85;y</entry></data></element></entry>
expect $Show*FUNCTION*Elmora*error = Elmora error. Field id '1' refused the value: element data refused: element 'a' has a line break or control character in its data field 't'\n
set $Show*FUNCTION*Elmora*in = ON 1 SET <entry><element name="a"><data><entry name="t&#8233;">x</entry></data></element></entry>
expect $Show*FUNCTION*Elmora*error = Elmora error. Field id '1' refused the value: element data refused: element 'a' has a line break or control character in its data field 't\\u2029'\n
