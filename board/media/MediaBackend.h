#pragma once

// The multimedia back end of the board's players: Qt Multimedia over
// GStreamer, started once per process.
//
// Each new media player asks the back end for a window and a widget video
// output that the board never uses (its players take frames in memory).
// Where GStreamer's X video sinks are missing, the back end tries every video
// sink it knows for them, the kernel display sink among them, which waits
// 2 s for a display device that a machine without one (a kiosk, a virtual
// display) never has: twice per player, on the GUI thread. That sink cannot
// show anything beside an X session anyway, so the back end is kept from it.
namespace MediaBackend {

// Keeps GStreamer from the kernel display sink (a rank the user gives it in
// GST_PLUGIN_FEATURE_RANK stands) and reports in the log, from a thread of
// its own, when the machine has no sound output. Call on the GUI thread
// before the first player exists; later calls do nothing.
void prepare();

// Prepares the back end and pays the first player's one-time costs (loading
// the back end and GStreamer, the faces' QML modules) once the event loop
// runs, in small steps, so that the teacher's first video or audio comes up
// at once.
void warmUpPlayers();

} // namespace MediaBackend
