# What a control application sends, and what it reads back: a scoreboard with two number fields
# behind one hub. The application writes each request into the hub's `in` parameter (here with
# `set`, in the renderer with the host command "<hub>*FUNCTION*Elmora*in SET <request>") and
# reads the hub's `result`, `error` and `pending_result_chunks`. No `load` line is needed: a
# `function` line loads the plug-in's file on first use.
function $Board Elmora
text $Board$Home 0
function $Board$Home Wexley field_id=home decimal_places=0
text $Board$Away 0
function $Board$Away Wexley field_id=away decimal_places=0

# LIST: one line per field, in key order: key, location, type, min, max, characters,
# description (here the container's name). Requests name a field by its key; the location is
# where the hub sends the command.
set $Board*FUNCTION*Elmora*in = LIST
expect $Board*FUNCTION*Elmora*result = away:#7*FUNCTION*Wexley*input:float:0:100:256:Away\nhome:#4*FUNCTION*Wexley*input:float:0:100:256:Home\n
expect $Board*FUNCTION*Elmora*pending_result_chunks = 0

# ON: field commands, several at once separated by a backslash and "0" (written "\\0" here,
# since a script line reads "\\" as one backslash).
set $Board*FUNCTION*Elmora*in = ON home SET 3\\0away SET 1
expect $Board$Home*GEOM*TEXT = 3
expect $Board$Away*GEOM*TEXT = 1
expect $Board*FUNCTION*Elmora*error =
set $Board*FUNCTION*Elmora*in = ON home GET
expect $Board*FUNCTION*Elmora*result = 3

# Verbs and field keys are matched exactly, case included.
set $Board*FUNCTION*Elmora*in = on home GET
expect-log Unrecognized command: on
set $Board*FUNCTION*Elmora*in = ON Home SET 4
expect $Board*FUNCTION*Elmora*error = Elmora error. Invoking command on invalid field id.  No plugin with field id: 'Home' registered with Elmora. Command: 'ON Home SET 4'\n
expect $Board$Home*GEOM*TEXT = 3

# A long request in pieces under one key: FIRST, MORE, then LAST runs the joined text. The
# pieces are joined as they are, so each carries its own blanks ("\s" is a blank at a line's end).
set $Board*FUNCTION*Elmora*in = FIRST t1 ON home\s
set $Board*FUNCTION*Elmora*in = MORE t1 SET\s
expect $Board$Home*GEOM*TEXT = 3
set $Board*FUNCTION*Elmora*in = LAST t1 4
expect $Board$Home*GEOM*TEXT = 4

# Loading the scene again, as an operator may: the hub and the controls start anew with the
# values saved with the scene, the controls register their fields again, and requests work on.
reload
expect $Board$Home*GEOM*TEXT = 4
set $Board*FUNCTION*Elmora*in = LIST
expect $Board*FUNCTION*Elmora*result = away:#7*FUNCTION*Wexley*input:float:0:100:256:Away\nhome:#4*FUNCTION*Wexley*input:float:0:100:256:Home\n
set $Board*FUNCTION*Elmora*in = ON away SET 2
expect $Board$Away*GEOM*TEXT = 2
