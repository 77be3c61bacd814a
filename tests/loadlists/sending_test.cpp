#include "tests/loadlists/LoadListFixture.h"
