#include "platform/grid/view.h"
#include "platform/grid/delegate.h"
