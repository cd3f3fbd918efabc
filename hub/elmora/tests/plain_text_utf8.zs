# Under the host's font code UTF_8 the host reads every text as UTF-8: a value to a plain text
# field whose bytes are not UTF-8 is refused as rich text, cells and list values are.
config MAIN*CONFIGURATION*FONT_CODE UTF_8
function $Show Elmora
text $Show$Votes 0
function $Show$Votes Rendal field_id=votes type=0 parameter=GEOM*TEXT
set $Show*FUNCTION*Elmora*in = ON votes SET a��b
expect $Show*FUNCTION*Elmora*error = Elmora error. Value refused: field id 'votes' takes UTF-8 text under the host's font code UTF_8.\n
expect-command 1 MAIN*CONFIGURATION*FONT_CODE GET
set $Show*FUNCTION*Elmora*in = ON votes SET �
expect $Show*FUNCTION*Elmora*error = Elmora error. Value refused: field id 'votes' takes UTF-8 text under the host's font code UTF_8.\n
expect-no-command
expect $Show$Votes*GEOM*TEXT = 0
set $Show*FUNCTION*Elmora*in = ON votes SET été €
expect $Show*FUNCTION*Elmora*error =
expect $Show$Votes*GEOM*TEXT = été €
