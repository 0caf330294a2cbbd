// Windows.h: the whole Windows-3.x-style API that the program is written against.
#pragma once

#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/Messages.h"
#include "platform/Painting.h"
#include "platform/Resources.h"
#include "platform/Types.h"
#include "platform/User.h"
#include "platform/Shell.h"
