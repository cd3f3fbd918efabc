# A cell command is held as a whole value is: a cell of no field of its row, or a value with a
# control character, is refused with an error, never dropped in silence.
load Calder
load Dorvik
stub Yarbic function vis_con:int
container $Show$Teams
function $Show Elmora
function $Show$Teams Calder field_id=teams
function $Show$Teams$Home Elmora
function $Show$Teams$Home Yarbic
function $Show$Teams$Home Dorvik field_id=side
expect $Show$Teams*FUNCTION*Calder*exposed_count = 1

set $Show*FUNCTION*Elmora*in = WITH teams INDEX 0 ON SET side 2
expect $Show*FUNCTION*Elmora*error =
expect $Show$Teams$Home*FUNCTION*Yarbic*vis_con = 2
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 0 ON SET nofield 1
expect $Show*FUNCTION*Elmora*error = Calder: row 0 has no field "nofield"; refused.
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 0 ON SET side*x 1
expect $Show*FUNCTION*Elmora*error = Calder: row 0 has no field "side*x"; refused.
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 0 ON SET side\t1
expect $Show*FUNCTION*Elmora*error = Calder: row 0 has no field "side\t1"; refused.
set $Show*FUNCTION*Elmora*in = WITH teams INDEX 0 ON SET side 3 
expect $Show*FUNCTION*Elmora*error = Calder: the value of field "side" in row 0 holds a control character (U+2028 at byte 1); refused.
expect $Show$Teams$Home*FUNCTION*Yarbic*vis_con = 2
