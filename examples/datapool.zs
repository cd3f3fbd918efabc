# Data pool: Tavish copies its input into an object of the scene's data pool, Nessel writes a
# variable of the pool. The data-pool functions Hoardex, Kinvale and Schemix are outside
# plug-ins; their stand-ins write every message they receive to the log stream.
load PoolProbeHoardex
load PoolProbeKinvale
load PoolProbeSchemix
load Elmora
load Tavish
load Nessel
function $Show Elmora

# Tavish on a container whose Kinvale types the object "Team": the first input announces the
# object to Kinvale (its name "KQ_<n>_Team", here KQ_0_Team), makes the scene's pool and copies the value.
function $Show$Team Kinvale
set $Show$Team*FUNCTION*Kinvale*TypeStr = Team
function $Show$Team Tavish field_id=team
set $Show*FUNCTION*Elmora*in = ON team SET  home
expect-log Kinvale FIEL KQ_0_Team\nKinvale TYPE Team\nHoardex COPY KQ_0_Team=home;
set $Show*FUNCTION*Elmora*in = ON team SET away
expect-log Hoardex COPY KQ_0_Team=away;
# As a link to a row of a table instead of a copy.
set $Show$Team*FUNCTION*Tavish*type = 1
set $Show$Team*FUNCTION*Tavish*isTable = 1
set $Show$Team*FUNCTION*Tavish*tableName = Teams
set $Show*FUNCTION*Elmora*in = ON team SET league:north
expect-log Hoardex DATA league:north=;\nHoardex LINK KQ_0_Team=Teams[north];
# A value is data for this object only: one that would end the pool's statement and start
# another is refused, and the control application reads why in the hub's error.
set $Show*FUNCTION*Elmora*in = ON team SET home;KQ_9_Other=evil
expect-log Tavish error. Value refused: it holds data-pool statement syntax.
expect $Show*FUNCTION*Elmora*error = Tavish error. Value refused: it holds data-pool statement syntax.  Value: 'home;KQ_9_Other=evil'\n

# Nessel: writes the pool variable "score", with its prefix and suffix around the value.
container $Show$Score
function $Show$Score Nessel field_id=score
set $Show$Score*FUNCTION*Nessel*kq_variable = score
set $Show*FUNCTION*Elmora*in = ON score SET 12
expect-command-part *FUNCTION*Hoardex*Data SET score=12
expect SCENE*FUNCTION*Hoardex*Data = score=12
set $Show$Score*FUNCTION*Nessel*prefix = [
set $Show$Score*FUNCTION*Nessel*suffix = ]
set $Show*FUNCTION*Elmora*in = ON score SET 13
expect SCENE*FUNCTION*Hoardex*Data = score=[13]
set $Show*FUNCTION*Elmora*in = ON score SET 12;lives=0
expect SCENE*FUNCTION*Hoardex*Data = score=[13]
expect $Show*FUNCTION*Elmora*error = Nessel error. Value refused: it holds data-pool statement syntax.  Value: '12;lives=0'\n
