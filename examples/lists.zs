# Lists and switches through the hub: the list control Calder exposes the rows below it as one
# list field of the root hub Elmora; each row is a container with a hub of its own, and its cells
# are switch controls Dorvik, which write a number into the switching plug-in Yarbic.
load Elmora
load Calder
load Dorvik
# Yarbic is an outside plug-in; only its parameter vis_con matters here.
stub Yarbic function vis_con:int

container $Show$Teams
function $Show Elmora
function $Show$Teams Calder field_id=teams
set $Show$Teams*FUNCTION*Calder*description = Teams

# Three rows; each row's hub has one cell, the switch "side" (which logo the row shows).
function $Show$Teams$Home Elmora
set $Show$Teams$Home*FUNCTION*Elmora*description = Home
function $Show$Teams$Home Yarbic
function $Show$Teams$Home Dorvik field_id=side
function $Show$Teams$Away Elmora
set $Show$Teams$Away*FUNCTION*Elmora*description = Away
function $Show$Teams$Away Yarbic
function $Show$Teams$Away Dorvik field_id=side
function $Show$Teams$Extra Elmora
set $Show$Teams$Extra*FUNCTION*Elmora*description = Extra
function $Show$Teams$Extra Yarbic
function $Show$Teams$Extra Dorvik field_id=side
tree
expect $Show$Teams*FUNCTION*Calder*exposed_count = 3

# A switch takes a number, written straight into Yarbic's vis_con.
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 0 ON SET side 2
expect $Show*FUNCTION*Elmora*error =
expect $Show$Teams$Home*FUNCTION*Yarbic*vis_con = 2
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 1 ON SET side 5
expect $Show$Teams$Away*FUNCTION*Yarbic*vis_con = 5
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 1 ON GET side
expect $Show*FUNCTION*Elmora*result = 5

# The whole list as one value: each element is a row, its data the row's cells.
set $Show*FUNCTION*Elmora*in = ON teams GET
expect $Show*FUNCTION*Elmora*result = <entry><element description="Home"><entry name="data"><entry name="side">2</entry></entry></element><element description="Away"><entry name="data"><entry name="side">5</entry></entry></element><element description="Extra"><entry name="data"><entry name="side">0</entry></entry></element></entry>

# Setting a shorter list sets the rows it names and hides the rest.
set $Show*FUNCTION*Elmora*in = ON teams SET <entry><element><entry name="data"><entry name="side">1</entry></entry></element><element><entry name="data"><entry name="side">3</entry></entry></element></entry>
expect $Show$Teams$Home*FUNCTION*Yarbic*vis_con = 1
expect $Show$Teams$Away*FUNCTION*Yarbic*vis_con = 3
expect $Show$Teams*FUNCTION*Calder*exposed_count = 2
expect $Show$Teams$Extra*ACTIVE = 0
expect $Show$Teams$Away*ACTIVE = 1

# A switch value given as a list of elements counts them: three elements select layout 3.
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 0 ON SET side <entry><element/><element/><element/></entry>
expect $Show$Teams$Home*FUNCTION*Yarbic*vis_con = 3

# Rows outside the list, and values that are no number, are refused with a message.
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 2 ON GET side
expect $Show*FUNCTION*Elmora*error = Calder: index 2 out of bounds [0, 1].
expect-log ERROR: Calder: index 2 out of bounds [0, 1].
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 1 ON SET side left
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'left' refused: field id 'side' takes a whole number from 0 to 1000.\n
expect $Show$Teams$Away*FUNCTION*Yarbic*vis_con = 3
