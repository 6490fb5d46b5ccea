<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CDialog</name>
    <message>
        <source>关闭(&amp;C)	Alt+F4</source>
        <translation>&amp;Close	Alt+F4</translation>
    </message>
</context>
<context>
    <name>CGauge</name>
    <message>
        <source>TRUE</source>
        <translation>TRUE</translation>
    </message>
    <message>
        <source>MAG</source>
        <translation>MAG</translation>
    </message>
    <message>
        <source>COG</source>
        <translation>COG</translation>
    </message>
    <message>
        <source>degrees</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>degrees; HDG flag: no valid heading</source>
        <translation>degrees; HDG flag: no valid heading</translation>
    </message>
    <message>
        <source>degrees, true heading</source>
        <translation>degrees, true heading</translation>
    </message>
    <message>
        <source>degrees, magnetic heading</source>
        <translation>degrees, magnetic heading</translation>
    </message>
    <message>
        <source>degrees, course over ground</source>
        <translation>degrees, course over ground</translation>
    </message>
    <message>
        <source>COG %1° %2 kn</source>
        <translation>COG %1° %2 kn</translation>
    </message>
    <message>
        <source>COG %1°</source>
        <translation>COG %1°</translation>
    </message>
    <message>
        <source>SOG %1 kn</source>
        <translation>SOG %1 kn</translation>
    </message>
    <message>
        <source>BUG %1°</source>
        <translation>BUG %1°</translation>
    </message>
    <message>
        <source>ROT %1°/min</source>
        <translation>ROT %1°/min</translation>
    </message>
    <message>
        <source>course over ground %1 degrees at %2 knots</source>
        <translation>course over ground %1 degrees at %2 knots</translation>
    </message>
    <message>
        <source>course over ground %1 degrees</source>
        <translation>course over ground %1 degrees</translation>
    </message>
    <message>
        <source>speed over ground %1 knots</source>
        <translation>speed over ground %1 knots</translation>
    </message>
    <message>
        <source>bug %1 degrees</source>
        <translation>bug %1 degrees</translation>
    </message>
    <message>
        <source>turning to starboard %1 degrees a minute</source>
        <translation>turning to starboard %1 degrees a minute</translation>
    </message>
    <message>
        <source>turning to port %1 degrees a minute</source>
        <translation>turning to port %1 degrees a minute</translation>
    </message>
    <message>
        <source>not turning</source>
        <translation>not turning</translation>
    </message>
</context>
<context>
    <name>CHyperLink</name>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Unable to open hyperlink:

</translation>
    </message>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>The operating system is out
of memory or resources.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>The specified file was not found.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>The specified path was not found.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>The operating system denied
access to the specified file.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>There was not enough memory to complete the operation.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>A sharing violation occurred. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>The filename association is
incomplete or invalid.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>The DDE transaction could not
be completed because the request timed out.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>The DDE transaction failed.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>The DDE transaction could not
be completed because other DDE transactions
were being processed.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>There is no application associated
with the given filename extension.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>The specified dynamic-link library was not found.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Unknown Error (%1) occurred.</translation>
    </message>
</context>
<context>
    <name>COrvaneDlg</name>
    <message>
        <source>航向</source>
        <translation>Heading</translation>
    </message>
    <message>
        <source>true heading</source>
        <translation>true heading</translation>
    </message>
    <message>
        <source>magnetic heading</source>
        <translation>magnetic heading</translation>
    </message>
    <message>
        <source>course over ground</source>
        <translation>course over ground</translation>
    </message>
    <message>
        <source>%1° %2</source>
        <translation>%1° %2</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 from %2</translation>
    </message>
    <message>
        <source>No heading: %1 (last %2)</source>
        <translation>No heading: %1 (last %2)</translation>
    </message>
    <message>
        <source>No heading: %1</source>
        <translation>No heading: %1</translation>
    </message>
    <message>
        <source>Automatic palette: day, as no source gives a position (give one with --position LAT,LON)</source>
        <translation>Automatic palette: day, as no source gives a position (give one with --position LAT,LON)</translation>
    </message>
    <message>
        <source>白天(&amp;D)</source>
        <translation>&amp;Day</translation>
    </message>
    <message>
        <source>黄昏(&amp;U)</source>
        <translation>D&amp;usk</translation>
    </message>
    <message>
        <source>夜间(&amp;N)</source>
        <translation>&amp;Night</translation>
    </message>
    <message>
        <source>自动(&amp;A)</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>调色板(&amp;P)</source>
        <translation>&amp;Palette</translation>
    </message>
    <message>
        <source>调亮(&amp;B)	+</source>
        <translation>&amp;Brighter	+</translation>
    </message>
    <message>
        <source>调暗(&amp;M)	-</source>
        <translation>&amp;Dimmer	-</translation>
    </message>
    <message>
        <source>F11: full screen; P: next palette; + and -: brighter and dimmer; Right and Left: turn the heading bug, with Shift by ten degrees; B: the bug to the heading; Delete: no bug</source>
        <translation>F11: full screen; P: next palette; + and -: brighter and dimmer; Right and Left: turn the heading bug, with Shift by ten degrees; B: the bug to the heading; Delete: no bug</translation>
    </message>
    <message>
        <source>true</source>
        <translation>true</translation>
    </message>
    <message>
        <source>magnetic</source>
        <translation>magnetic</translation>
    </message>
    <message>
        <source>%1 %2° %3 is not drawn: no magnetic variation is known</source>
        <translation>%1 %2° %3 is not drawn: no magnetic variation is known</translation>
    </message>
    <message>
        <source>Course over ground</source>
        <translation>Course over ground</translation>
    </message>
    <message>
        <source>Course over ground %1° %2 at %3 kn from %4</source>
        <translation>Course over ground %1° %2 at %3 kn from %4</translation>
    </message>
    <message>
        <source>Course over ground %1° %2 from %3</source>
        <translation>Course over ground %1° %2 from %3</translation>
    </message>
    <message>
        <source>Speed over ground %1 kn from %2</source>
        <translation>Speed over ground %1 kn from %2</translation>
    </message>
    <message>
        <source>Steering target</source>
        <translation>Steering target</translation>
    </message>
    <message>
        <source>Bug: steering target %1° %2 from %3</source>
        <translation>Bug: steering target %1° %2 from %3</translation>
    </message>
    <message>
        <source>Bug: %1°, set by you</source>
        <translation>Bug: %1°, set by you</translation>
    </message>
    <message>
        <source>Turning to starboard %1° a minute (%2)</source>
        <translation>Turning to starboard %1° a minute (%2)</translation>
    </message>
    <message>
        <source>Turning to port %1° a minute (%2)</source>
        <translation>Turning to port %1° a minute (%2)</translation>
    </message>
    <message>
        <source>Not turning: %1° a minute (%2)</source>
        <translation>Not turning: %1° a minute (%2)</translation>
    </message>
    <message>
        <source>Your bug</source>
        <translation>Your bug</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>An animated aircraft heading indicator.</source>
        <translation>An animated aircraft heading indicator.</translation>
    </message>
    <message>
        <source>Displays this help and exits.</source>
        <translation>Displays this help and exits.</translation>
    </message>
    <message>
        <source>Displays the version and exits.</source>
        <translation>Displays the version and exits.</translation>
    </message>
    <message>
        <source>Shows the live heading from NMEA 0183 at SOURCE instead of the demo: udp://[ADDRESS]:PORT (listen; usually port 10110), tcp://HOST:PORT, serial:///dev/ttyUSB0?baud=4800, file:PATH (replay a log) or - (standard input).</source>
        <translation>Shows the live heading from NMEA 0183 at SOURCE instead of the demo: udp://[ADDRESS]:PORT (listen; usually port 10110), tcp://HOST:PORT, serial:///dev/ttyUSB0?baud=4800, file:PATH (replay a log) or - (standard input).</translation>
    </message>
    <message>
        <source>SOURCE</source>
        <translation>SOURCE</translation>
    </message>
    <message>
        <source>Shows the live heading from a gpsd server instead of the demo: the HOST[:PORT] after it, localhost:2947 without one.</source>
        <translation>Shows the live heading from a gpsd server instead of the demo: the HOST[:PORT] after it, localhost:2947 without one.</translation>
    </message>
    <message>
        <source>Shows the live heading from a Signal K server instead of the demo: ws://HOST[:PORT] (port 3000 unless named) or wss://HOST[:PORT] (3443).</source>
        <translation>Shows the live heading from a Signal K server instead of the demo: ws://HOST[:PORT] (port 3000 unless named) or wss://HOST[:PORT] (3443).</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>With --signalk: the access token in FILE, for a server that needs a login.</source>
        <translation>With --signalk: the access token in FILE, for a server that needs a login.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>With a live source: raises the flag after SECONDS without a heading (default 5).</source>
        <translation>With a live source: raises the flag after SECONDS without a heading (default 5).</translation>
    </message>
    <message>
        <source>SECONDS</source>
        <translation>SECONDS</translation>
    </message>
    <message>
        <source>With --nmea file:PATH: replays LINES a second (default 10).</source>
        <translation>With --nmea file:PATH: replays LINES a second (default 10).</translation>
    </message>
    <message>
        <source>LINES</source>
        <translation>LINES</translation>
    </message>
    <message>
        <source>With a live source: starts full screen (F11 goes full screen and back; Escape leaves it).</source>
        <translation>With a live source: starts full screen (F11 goes full screen and back; Escape leaves it).</translation>
    </message>
    <message>
        <source>With a live source: shows the instrument at once, without the intro.</source>
        <translation>With a live source: shows the instrument at once, without the intro.</translation>
    </message>
    <message>
        <source>With a live source: the palette, day, dusk, night or auto (the default: by the sun at the vessel&apos;s place; P goes to the next one, + and - make it brighter and dimmer).</source>
        <translation>With a live source: the palette, day, dusk, night or auto (the default: by the sun at the vessel&apos;s place; P goes to the next one, + and - make it brighter and dimmer).</translation>
    </message>
    <message>
        <source>PALETTE</source>
        <translation>PALETTE</translation>
    </message>
    <message>
        <source>With a live source: the place for the automatic palette where no source gives one, in degrees, north and east positive, such as 59.91,10.75.</source>
        <translation>With a live source: the place for the automatic palette where no source gives one, in degrees, north and east positive, such as 59.91,10.75.</translation>
    </message>
    <message>
        <source>LAT,LON</source>
        <translation>LAT,LON</translation>
    </message>
    <message>
        <source>With a live source, the heading bug: Right and Left turn it by a degree (with Shift by ten), B sets it to the heading, Delete takes it away, and the wheel over the gauge turns it; a source&apos;s steering target takes its place while it gives one.</source>
        <translation>With a live source, the heading bug: Right and Left turn it by a degree (with Shift by ten), B sets it to the heading, Delete takes it away, and the wheel over the gauge turns it; a source&apos;s steering target takes its place while it gives one.</translation>
    </message>
</context>
<context>
    <name>DIALOG</name>
    <message>
        <source>航向陀螺仪</source>
        <translation>Heading Indicator</translation>
    </message>
    <message>
        <source>www.orvane.example</source>
        <extracomment>The link&apos;s address, shown as it is in every language.</extracomment>
        <translation>www.orvane.example</translation>
    </message>
    <message>
        <source>support@orvane.example</source>
        <extracomment>The link&apos;s address, shown as it is in every language.</extracomment>
        <translation>support@orvane.example</translation>
    </message>
    <message>
        <source>关于 Orvane</source>
        <translation>About Orvane</translation>
    </message>
    <message>
        <source>Orvane，1.0 版</source>
        <translation>Orvane, version 1.0</translation>
    </message>
    <message>
        <source>版权所有 (C) 2026</source>
        <translation>Copyright (C) 2026</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>STRING</name>
    <message>
        <source>关于 Orvane(&amp;A)...</source>
        <extracomment>The main dialog&apos;s menu item that opens the About box; &amp; marks its key.</extracomment>
        <translation>&amp;About Orvane...</translation>
    </message>
</context>
</TS>
