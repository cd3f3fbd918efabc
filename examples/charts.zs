# Bar and pie charts with the chart control. The bar chart Zorin hands each of its values to the
# bar plug-in Bar of one container below it, which scales its container by the value; the pie
# chart Aldous hands each slice plug-in Yelton its start and size, which turns the slice's
# sector geometry. The chart control Betony gives a control application the chart's values as
# one list field; Gilder (bars) and Yarrel (slices) give each value a field of its own.
load Elmora
load Zorin
load Bar
load Aldous
load Yelton
load Betony
load Gilder
load Yarrel
# The sector geometry of a pie slice is an outside plug-in.
stub Cylinder geometry angle:float rotation:float
function $Show Elmora

# Three bars, each scaling its container's height (ParamType 3 is scaling, axis 2 is y).
function $Show$Votes Zorin
set $Show$Votes*FUNCTION*Zorin*NumBars = 3
set $Show$Votes*FUNCTION*Zorin*Bar_Anim = 3
# Each bar shows a rectangle of the host, 30 wide and 2 high, standing on the bar's origin.
geometry $Show$Votes$Red$shape Rectangle width=30 height=2
geometry $Show$Votes$Green$shape Rectangle width=30 height=2
geometry $Show$Votes$Blue$shape Rectangle width=30 height=2
set $Show$Votes$Red$shape*TRANSFORMATION*POSITION = 0 1 0
set $Show$Votes$Green$shape*TRANSFORMATION*POSITION = 0 1 0
set $Show$Votes$Blue$shape*TRANSFORMATION*POSITION = 0 1 0
set $Show$Votes$Red*TRANSFORMATION*POSITION = -50 -80 0
set $Show$Votes$Green*TRANSFORMATION*POSITION = 0 -80 0
set $Show$Votes$Blue*TRANSFORMATION*POSITION = 50 -80 0
function $Show$Votes$Red Bar
function $Show$Votes$Green Bar
function $Show$Votes$Blue Bar
set $Show$Votes$Red*FUNCTION*Bar*ParamType = 3
set $Show$Votes$Red*FUNCTION*Bar*ScaleParam = 2
set $Show$Votes$Green*FUNCTION*Bar*ParamType = 3
set $Show$Votes$Green*FUNCTION*Bar*ScaleParam = 2
set $Show$Votes$Blue*FUNCTION*Bar*ParamType = 3
set $Show$Votes$Blue*FUNCTION*Bar*ScaleParam = 2

# Betony: the chart's values are the rows of the list field "votes".
function $Show$Votes Betony field_id=votes
set $Show*FUNCTION*Elmora*in = ON votes SET <entry><element><entry name="data"><entry name="Value">10</entry></entry></element><element><entry name="data"><entry name="Value">20.5</entry></entry></element><element><entry name="data"><entry name="Value">30</entry></entry></element></entry>
expect $Show*FUNCTION*Elmora*error =
expect $Show$Votes*FUNCTION*Zorin*Bar_Value__2 = 20.5
# Two fields: the first binds the bars, the second hands them their values.
fields 2
expect $Show$Votes$Red*FUNCTION*Bar*value = 10
expect $Show$Votes$Green*FUNCTION*Bar*value = 20.5
expect $Show$Votes$Blue*FUNCTION*Bar*value = 30
expect $Show$Votes$Green*TRANSFORMATION*SCALING = 1 20.5 1
# One row at a time, and a value that is no number.
set $Show*FUNCTION*Elmora*in = WITH votes INDEX 2 ON SET Value 42.25
expect $Show$Votes*FUNCTION*Zorin*Bar_Value__3 = 42.25
set $Show*FUNCTION*Elmora*in = WITH votes INDEX 2 ON SET Value 4x
expect $Show*FUNCTION*Elmora*error = Betony: invalid value "4x", must be a floating point value.
fields 1
expect $Show$Votes$Blue*TRANSFORMATION*SCALING = 1 42.25 1

# Gilder on the same chart: one field for each bar, here fields 01 to 03.
function $Show$Votes Gilder field_id=bars
set $Show$Votes*FUNCTION*Gilder*start_field = 1
set $Show$Votes*FUNCTION*Gilder*end_field = 3
set $Show*FUNCTION*Elmora*in = ON 01 SET 15
expect $Show$Votes*FUNCTION*Zorin*Bar_Value__1 = 15
fields 1
expect $Show$Votes$Red*TRANSFORMATION*SCALING = 1 15 1

# The pie: three slices of 10, 20 and 30 of 100, and an empty fourth, which hides.
function $Show$Pie Aldous
set $Show$Pie*FUNCTION*Aldous*value0 = 10
set $Show$Pie*FUNCTION*Aldous*value1 = 20
set $Show$Pie*FUNCTION*Aldous*value2 = 30
geometry $Show$Pie$A Cylinder
function $Show$Pie$A Yelton
geometry $Show$Pie$B Cylinder
function $Show$Pie$B Yelton
geometry $Show$Pie$C Cylinder
function $Show$Pie$C Yelton
geometry $Show$Pie$D Cylinder
function $Show$Pie$D Yelton
fields 1
# Each slice gets its start and size; 0..100 turns into 0..360 degrees.
expect $Show$Pie$B*FUNCTION*Yelton*value1 = 10
expect $Show$Pie$B*FUNCTION*Yelton*value2 = 20
expect $Show$Pie$B*GEOM*rotation = 36
expect $Show$Pie$B*GEOM*angle = 72
expect $Show$Pie$C*GEOM*rotation = 108
expect $Show$Pie$D*ACTIVE = 0
# The maximum cuts the pie: the slice reaching past 25 ends there.
set $Show$Pie*FUNCTION*Aldous*MaxVal = 25
fields 1
expect $Show$Pie$B*FUNCTION*Yelton*value2 = 15
expect $Show$Pie$C*FUNCTION*Yelton*value2 = 0
set $Show$Pie*FUNCTION*Aldous*MaxVal = 100

# Yarrel: one field for each slice, here fields 11 to 13, and the pie's total as "pie.max".
function $Show$Pie Yarrel field_id=pie start_field=11 end_field=13 expose_pie_max=1
set $Show*FUNCTION*Elmora*in = ON 11 SET 40
set $Show*FUNCTION*Elmora*in = ON pie.max SET 200
expect $Show$Pie*FUNCTION*Aldous*value0 = 40
fields 1
expect $Show$Pie$B*FUNCTION*Yelton*value1 = 40
expect $Show$Pie$B*GEOM*rotation = 72
# The bars as they stand: 15, 20.5 and 42.25 times their height.
render 320 200 charts.png
