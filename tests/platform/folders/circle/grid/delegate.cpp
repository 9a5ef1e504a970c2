#include "platform/grid/delegate.h"
#include "platform/grid/view.h"
