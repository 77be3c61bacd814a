#include "orders/PesquisaPedido.h"
#include <gtest/gtest.h>
