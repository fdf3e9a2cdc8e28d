// Identifiers of the program's resources, shared by lintaro.rc and the code.
#pragma once

// The first icon of the program is the one the system shows for its file.
#define LINTARO_ICON_ID 1
