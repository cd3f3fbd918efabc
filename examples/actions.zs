# Conditions and actions: control plug-ins that run commands when a field is set.
# Kestra compares its input and runs its action or its else action; Marrek runs its action on
# every input; Quillon looks the input up in a table of values and runs the row's action.
# Actions are host commands separated by ";", or hub requests handed to the nearest hub.
load Elmora
load Wexley
load Kestra
load Marrek
load Quillon
function $Show Elmora
# The score shows a number; the actions below set it.
text $Show$Score 0
function $Show$Score Wexley field_id=score

# Kestra: when the score field "lead" is above 10 the banner shows, else it hides.
container $Show$Banner
function $Show$Banner Kestra field_id=lead
set $Show$Banner*FUNCTION*Kestra*format = 0
set $Show$Banner*FUNCTION*Kestra*condition = 1
set $Show$Banner*FUNCTION*Kestra*arguments = 10
set $Show$Banner*FUNCTION*Kestra*action = $Show$Banner*ACTIVE SET 1
set $Show$Banner*FUNCTION*Kestra*use_else_action = 1
set $Show$Banner*FUNCTION*Kestra*else_action = $Show$Banner*ACTIVE SET 0
set $Show*FUNCTION*Elmora*in = ON lead SET 12
expect-command 0 $Show$Banner*ACTIVE SET 1
expect $Show$Banner*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON lead SET 3
expect-command 0 $Show$Banner*ACTIVE SET 0
expect $Show$Banner*ACTIVE = 0
# A number field takes a number alone: a text is refused and runs nothing.
set $Show*FUNCTION*Elmora*in = ON lead SET many
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'many' refused: field id 'lead' takes a number.\n
expect $Show$Banner*ACTIVE = 0

# Marrek: every input runs its commands; here two, one of them hidden by "THIS_SCENE".
container $Show$Reset
function $Show$Reset Marrek field_id=reset
set $Show$Reset*FUNCTION*Marrek*action = $Show$Score*FUNCTION*Wexley*input SET 0;$Show$Banner*ACTIVE SET 1
set $Show*FUNCTION*Elmora*in = ON reset SET 1
expect-command 0 $Show$Score*FUNCTION*Wexley*input SET 0
expect $Show$Score*GEOM*TEXT = 0.00
expect $Show$Banner*ACTIVE = 1
# As hub requests (method 1), the nearest hub runs them after the request that set the field.
set $Show$Reset*FUNCTION*Marrek*action_method = 1
set $Show$Reset*FUNCTION*Marrek*action = ON score SET 7;ON score GET
set $Show*FUNCTION*Elmora*in = ON reset SET 2
expect $Show$Score*GEOM*TEXT = 7.00
expect $Show*FUNCTION*Elmora*result = 7

# Quillon: each matching row runs; no match runs the default action.
container $Show$Team
function $Show$Team Quillon field_id=team
set $Show$Team*FUNCTION*Quillon*action_method = 1
set $Show$Team*FUNCTION*Quillon*value_1 = home
set $Show$Team*FUNCTION*Quillon*action_1 = ON score SET 1
set $Show$Team*FUNCTION*Quillon*value_2 = away
set $Show$Team*FUNCTION*Quillon*action_2 = ON score SET 2
set $Show$Team*FUNCTION*Quillon*default_action = ON score SET 99
set $Show*FUNCTION*Elmora*in = ON team SET away
expect $Show$Score*GEOM*TEXT = 2.00
set $Show*FUNCTION*Elmora*in = ON team SET home
expect $Show$Score*GEOM*TEXT = 1.00
# Values compare exactly.
set $Show*FUNCTION*Elmora*in = ON team SET Home
expect $Show$Score*GEOM*TEXT = 99.00
