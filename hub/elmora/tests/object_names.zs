# A property that holds an object of the host by its name (an image, a geometry, a material, a
# font) takes one word or one text in double quotes, whichever control makes the command: the
# SDK's gate keeps any other value from the host, and the control application reads why in the
# hub's `error`. One kind after the other, each with a blank, a tab and a quote that ends early.
function $Show Elmora
container $Show$Ball
function $Show$Ball Farrow field_id=ball
container $Show$Pic
function $Show$Pic Rendal field_id=pic type=3 parameter=IMAGE prefix=IMAGE*
container $Show$Shape
function $Show$Shape Rendal field_id=shape type=4 parameter=GEOM prefix=GEOM*
container $Show$Form
function $Show$Form Varden field_id=form
container $Show$Box
function $Show$Box Halvor field_id=box geom=1
container $Show$Logo
function $Show$Logo Ulbrin field_id=logo
expect-log

set $Show*FUNCTION*Elmora*in = ON ball.material SET chrome *ACTIVE SET 0
expect-command-part *FUNCTION*Farrow*material SET chrome *ACTIVE SET 0
expect-no-command
expect-log Farrow: host command naming an object by more than one word refused: '-1 #4*MATERIAL SET MATERIAL*chrome *ACTIVE SET 0'
expect $Show*FUNCTION*Elmora*error = Farrow error. Value refused: the name of an object is one word or one text in double quotes.  Command: '-1 #4*MATERIAL SET MATERIAL*chrome *ACTIVE SET 0'\n
expect $Show$Ball*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON ball.material SET chrome\tx
expect-command-part *FUNCTION*Farrow*material SET chrome
expect-no-command
expect-log Farrow: host command naming an object by more than one word refused
set $Show*FUNCTION*Elmora*in = ON ball.material SET chrome
expect $Show*FUNCTION*Elmora*error =
expect-command -1 #4*MATERIAL SET MATERIAL*chrome

set $Show*FUNCTION*Elmora*in = ON pic SET a *ACTIVE SET 0
expect-command-part *FUNCTION*Rendal*input SET a *ACTIVE SET 0
expect-no-command
expect $Show*FUNCTION*Elmora*error = Rendal error. Value refused: the name of an object is one word or one text in double quotes.  Command: '-1 #6*IMAGE SET IMAGE*a *ACTIVE SET 0'\n
expect $Show$Pic*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON shape SET b *ACTIVE SET 0
expect-command-part *FUNCTION*Rendal*input SET b *ACTIVE SET 0
expect-no-command
expect $Show*FUNCTION*Elmora*error = Rendal error. Value refused: the name of an object is one word or one text in double quotes.  Command: '-1 #8*GEOM SET GEOM*b *ACTIVE SET 0'\n
set $Show*FUNCTION*Elmora*in = ON form SET c *ACTIVE SET 0
expect-command-part *FUNCTION*Varden*input SET c *ACTIVE SET 0
expect-no-command
expect-log Varden: host command naming an object by more than one word refused
# Halvor lists its container's geometry as the field's location: the hub's own command passes
# the same gate.
set $Show*FUNCTION*Elmora*in = ON box.geom SET GEOM*d *ACTIVE SET 0
expect-no-command
expect $Show*FUNCTION*Elmora*error = Elmora error. Value refused: the name of an object is one word or one text in double quotes.  Command: '1 #12*GEOM SET GEOM*d *ACTIVE SET 0'\n
set $Show*FUNCTION*Elmora*in = ON logo SET IMAGE*e *ACTIVE SET 0
expect-command-part *FUNCTION*Ulbrin*input SET IMAGE*e *ACTIVE SET 0
expect-no-command
set $Show*FUNCTION*Elmora*in = ON logo SET "e" *ACTIVE SET 0 "f"
expect-command-part *FUNCTION*Ulbrin*input SET
expect-no-command
expect $Show$Box*ACTIVE = 1
expect $Show$Form*ACTIVE = 1
expect $Show$Shape*ACTIVE = 1
expect $Show$Logo*ACTIVE = 1
