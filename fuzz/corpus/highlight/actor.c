// UnrealScript style
class MyActor extends Actor
    config(Game);
// A property declaration with empty parentheses, followed by a directive line starting with #.
var() config float Speed;
#exec TEXTURE IMPORT NAME=Skin FILE=Skin.pcx
simulated function Tick(float DeltaTime)
{
    Super.Tick(DeltaTime); /* base */
    Speed = 1.5 * DeltaTime;
}
defaultproperties
{
    Speed=200
}
