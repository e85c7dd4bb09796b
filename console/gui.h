#pragma once

/// Starts Qt's widgets on first use. False when there is no display and the caller has not chosen a
/// platform with QT_QPA_PLATFORM: then nothing can be shown, and nothing may wait for the user.
bool startWidgets();
