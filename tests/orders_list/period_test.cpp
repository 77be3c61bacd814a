#include "orders/PeriodoPedido.h"
#include <gtest/gtest.h>
