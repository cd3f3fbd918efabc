# The data view: Quarles shows the values that a feeder delivers through the data relay (shared
# memory of 256 slots and a request event), formatted as numbers, and switches its three
# sub-containers "negative", "positive" and "zero" by the sign. Each instance writes its
# identifier and field into a slot and signals the event; the feeder writes the values and
# resets the event; in the next field each instance shows its value.
# The feeder here is RelayFeeder, a stand-in built with the suite that answers from inside the
# host in the fields in which values are asked for; a feeder program beside the host does the
# same through the same shared objects.
load RelayFeeder
load Quarles
function $Feeder RelayFeeder
set $Feeder*FUNCTION*RelayFeeder*values = EURUSD/bid=1234.5;GBPUSD/bid=-3;USDCHF=0

text $Rates$Euro
container $Rates$Euro$negative
container $Rates$Euro$positive
container $Rates$Euro$zero
function $Rates$Euro Quarles
set $Rates$Euro*FUNCTION*Quarles*field = bid
set $Rates$Euro*FUNCTION*Quarles*identifier = EURUSD

text $Rates$Pound
container $Rates$Pound$negative
container $Rates$Pound$positive
container $Rates$Pound$zero
function $Rates$Pound Quarles
set $Rates$Pound*FUNCTION*Quarles*field = bid
set $Rates$Pound*FUNCTION*Quarles*identifier = GBPUSD

# Formatting of its own: a zero shows as a text.
text $Rates$Franc
function $Rates$Franc Quarles
set $Rates$Franc*FUNCTION*Quarles*field = bid
set $Rates$Franc*FUNCTION*Quarles*zero_replacement = unchanged
set $Rates$Franc*FUNCTION*Quarles*identifier = USDCHF

# The feeder answers in the first field and the views show the values.
fields 1
expect $Feeder*FUNCTION*RelayFeeder*answers = 1
expect $Rates$Euro*GEOM*TEXT = 1,234.50
expect $Rates$Euro$positive*ACTIVE = 1
expect $Rates$Euro$negative*ACTIVE = 0
expect $Rates$Pound*GEOM*TEXT = -3.00
expect $Rates$Pound$negative*ACTIVE = 1
expect $Rates$Pound$positive*ACTIVE = 0
expect $Rates$Franc*GEOM*TEXT = unchanged

# New values: the views ask again in the next field and show them in the one after.
set $Feeder*FUNCTION*RelayFeeder*values = EURUSD/bid=1.0842;GBPUSD/bid=0
fields 2
expect $Feeder*FUNCTION*RelayFeeder*answers = 2
expect $Rates$Euro*GEOM*TEXT = 1.08
expect $Rates$Pound*GEOM*TEXT = 0.00
expect $Rates$Pound$zero*ACTIVE = 1
expect $Rates$Pound$negative*ACTIVE = 0
