# Text with rich text: the text control Fennick exposes its container's text as a rich-text
# field. Rich text arrives as XSL-FO wrappers; each character of the text geometry takes the
# styles of its wrappers (colour, position, scale, letter spacing), and reading the field writes
# the text and its styles back as XSL-FO.
load Elmora
load Fennick
load Ormond
function $Show Elmora
text $Show$Title
# A new instance placed by the designer takes rich text; here the instance starts as a stored
# scene would give it: field id and rich text.
function $Show$Title Fennick field_id=title richtext=1

# A green "A" followed by a raised "<" at twice the width and a raised "y".
set $Show*FUNCTION*Elmora*in = ON title SET <fo:wrapper color="#00FF00">A</fo:wrapper><fo:wrapper pos-y="5"><fo:wrapper scale-x="2">&lt;</fo:wrapper>y</fo:wrapper>
expect $Show*FUNCTION*Elmora*error =
expect $Show$Title*GEOM*TEXT = A<y
# Reading the field presses Fennick's refresh button, which reads the styles from the geometry.
# The writer nests the wrappers by where each style changes.
set $Show*FUNCTION*Elmora*in = ON title GET
expect-command-part *FUNCTION*Fennick*refresh INVOKE
expect $Show*FUNCTION*Elmora*result = <fo:wrapper color="#00FF00">A</fo:wrapper><fo:wrapper scale-x="2"><fo:wrapper pos-y="5">&lt;</fo:wrapper></fo:wrapper><fo:wrapper pos-y="5">y</fo:wrapper>

# Multi-byte characters take one style record each.
set $Show*FUNCTION*Elmora*in = ON title SET <fo:wrapper pos-x="1">é</fo:wrapper>z
expect $Show$Title*GEOM*TEXT = éz

# Plain text through the case conversion Ormond: the text lands in upper case.
text $Show$Name
function $Show$Name Ormond
function $Show$Name Fennick field_id=name
set $Show$Name*FUNCTION*Fennick*richtext = 0
set $Show*FUNCTION*Elmora*in = ON name SET Hello world
expect $Show$Name*FUNCTION*Ormond*text = Hello world
expect $Show$Name*GEOM*TEXT = HELLO WORLD
# A single-line field turns inner line feeds into blanks (here the text comes from the editor,
# into Fennick's input: a request to the hub ends at a line feed).
text $Show$Strap
function $Show$Strap Fennick field_id=strap
set $Show$Strap*FUNCTION*Fennick*input = two\nlines
expect $Show$Strap*GEOM*TEXT = two lines
