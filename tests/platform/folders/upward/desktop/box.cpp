#include "platform/desktop/box.h"
#include "platform/widgets/field.h"
