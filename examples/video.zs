# Video and clips: control plug-ins that give a control application the video board's channels
# and the clip players. Lomond names, loops and plays a channel's clip; Brisco exposes a
# channel's clip name, Hollis a channel's alpha, Ivrel an audio keyframe's clip; Evander hands
# its clip to the clip player Plakko (or Marnoway) on its container.
load Elmora
load Lomond
load Brisco
load Hollis
load Ivrel
load Evander
# The clip players are outside plug-ins; only their clip parameters matter here.
stub Plakko function ClipURI:string
stub Marnoway function clipFile:string
function $Show Elmora

# Lomond: the clip name gets the host's clip root in front, then the channel plays it.
container $Show$Wall
function $Show$Wall Lomond field_id=wall
set $Show*FUNCTION*Elmora*in = ON wall SET clips/goal.avi
expect-command 0 RENDERER*TARGA3200*CHANNEL*3*CLIP_CONTROL PLAY
expect RENDERER*TARGA3200*CHANNEL*3*CLIP_NAME = <clip_root>clips/goal.avi
expect RENDERER*TARGA3200*CHANNEL*3*CLIP_LOOP_MODE = 0
# A looping clip with a path of its own.
set $Show$Wall*FUNCTION*Lomond*loop_clip = 1
set $Show*FUNCTION*Elmora*in = ON wall SET C:/clips/loop.avi
expect RENDERER*TARGA3200*CHANNEL*3*CLIP_NAME = C:/clips/loop.avi
expect RENDERER*TARGA3200*CHANNEL*3*CLIP_LOOP_MODE = 1
# On a director's keyframe instead, the clip is only named, not played.
send SCENE*STAGE ADD Intro
set $Show$Wall*FUNCTION*Lomond*globalclip = 0
set $Show$Wall*FUNCTION*Lomond*director = Intro
set $Show$Wall*FUNCTION*Lomond*kframe = Open
set $Show*FUNCTION*Elmora*in = ON wall SET open.avi
expect-command 0 RENDERER*STAGE*DIRECTOR*Intro*KEY*$Open*CLIPNAME SET <clip_root>open.avi
# The renderer keeps a clip name on a director's keyframe even where the scene has no such
# director yet: a control application may name the clip before the director is made.
send RENDERER*STAGE*DIRECTOR*Later*KEY*$Cue*CLIPNAME SET cue.avi
expect RENDERER*STAGE*DIRECTOR*Later*KEY*$Cue*CLIPNAME = cue.avi

# Brisco: the hub writes the board channel's clip name itself.
container $Show$Feed
function $Show$Feed Brisco field_id=feed
set $Show$Feed*FUNCTION*Brisco*channel = 4
set $Show*FUNCTION*Elmora*in = ON feed SET news.avi
expect RENDERER*TARGA3200*CHANNEL*4*CLIP_NAME = news.avi
set $Show*FUNCTION*Elmora*in = ON feed GET
expect $Show*FUNCTION*Elmora*result = news.avi

# Hollis: a channel's alpha, 0 to 100.
container $Show$Fade
function $Show$Fade Hollis field_id=fade
set $Show$Fade*FUNCTION*Hollis*channel = 2
set $Show*FUNCTION*Elmora*in = ON fade SET 40
expect RENDERER*TARGA3200*CHANNEL*2*ALPHA = 40

# Ivrel: the clip of an audio keyframe of a director.
send SCENE*STAGE ADD Outro
container $Show$Sound
function $Show$Sound Ivrel field_id=jingle
set $Show$Sound*FUNCTION*Ivrel*director = Outro
set $Show$Sound*FUNCTION*Ivrel*kframe = bell
set $Show$Sound*FUNCTION*Ivrel*channel = 16
set $Show*FUNCTION*Elmora*in = ON jingle SET bell.wav
expect-command 1 RENDERER*STAGE*DIRECTOR*Outro*AUDIO*16*KEY*$bell*CLIPNAME SET bell.wav

# Evander: Plakko's clip where the container carries Plakko, else Marnoway's.
function $Show$Player Marnoway
function $Show$Player Plakko
function $Show$Player Evander field_id=player
set $Show*FUNCTION*Elmora*in = ON player SET intro.avi
expect $Show$Player*FUNCTION*Plakko*ClipURI = intro.avi
expect $Show$Player*FUNCTION*Marnoway*clipFile =
