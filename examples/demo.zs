# The typical request: a control application sets a number in a running scene through the hub
# Elmora, and the number control Wexley shows it, formatted, as its container's text.
load Elmora
load Wexley
container $Show$Votes
text $Show$Votes 0
function $Show Elmora
function $Show$Votes Wexley
set $Show$Votes*FUNCTION*Wexley*field_id = votes
set $Show$Votes*FUNCTION*Wexley*suffix = %
set $Show$Votes*FUNCTION*Wexley*input_max = 10000
tree

# The control application asks the hub for its fields.
set $Show*FUNCTION*Elmora*in = LIST
expect $Show*FUNCTION*Elmora*result = votes:#3*FUNCTION*Wexley*input:float:0:10000:256:Votes\n
expect $Show*FUNCTION*Elmora*error =

# It sets the field; the hub writes Wexley's input, Wexley formats the number into the text.
set $Show*FUNCTION*Elmora*in = ON votes SET 1234.5
expect $Show$Votes*GEOM*TEXT = 1,234.50%
expect $Show*FUNCTION*Elmora*result =
expect $Show*FUNCTION*Elmora*error =

# It reads the field back.
set $Show*FUNCTION*Elmora*in = ON votes GET
expect $Show*FUNCTION*Elmora*result = 1234.5
expect $Show*FUNCTION*Elmora*error =

# A field that no control plug-in exposes.
set $Show*FUNCTION*Elmora*in = ON turnout SET 71
expect $Show*FUNCTION*Elmora*result =
expect $Show*FUNCTION*Elmora*error = Elmora error. Invoking command on invalid field id.  No plugin with field id: 'turnout' registered with Elmora. Command: 'ON turnout SET 71'\n
expect $Show$Votes*GEOM*TEXT = 1,234.50%
fields 1
