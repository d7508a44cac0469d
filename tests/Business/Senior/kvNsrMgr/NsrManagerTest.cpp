#include "NsrTestUtil.h"
