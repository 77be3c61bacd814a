#!/usr/bin/env bash
# The main job: builds when needed, makes the demo ERP database on first use and opens the order
# list through libpedidoext in the host stand-in. With a display the list is shown for the user;
# without one (or with --offscreen) a script searches every order (number > "0"), prints the grid's
# rows and saves a picture of the list as out/demo/order_list.png. With --estoque it opens the stock
# query through libestoqueext instead.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/build.sh" >/dev/null
BUILD_DIR=${BUILD_DIR:-build}
DB=${KW_DEMO_DB:-out/demo/erp.db}
OUT=$(dirname "$DB")
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
HOST=("$BUILD_DIR/host/erp-host" --lib "$BUILD_DIR/deliverables/libpedidoext.so" --db "$DB" --entry Ex_F_DigitacaoPedido --modal)
if [ "${1:-}" = "--estoque" ]; then
  # The stock query through libestoqueext; without a display the acceptance script searches the
  # chamber's stock and saves out/demo/stock_query.png.
  shift
  HOST=("$BUILD_DIR/host/erp-host" --lib "$BUILD_DIR/deliverables/libestoqueext.so" --db "$DB" --entry Ex_F_ConsultaEstoqueVendas --modal)
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "${1:-}" = "--offscreen" ]; then
    SCRIPT="$OUT/stock_query.script"
    cat tests/stock/consulta_estoque.script >"$SCRIPT"
    printf 'screenshot TF_ConsultaEstoqueVendas "%s"\nclose TF_ConsultaEstoqueVendas\n' "$OUT/stock_query.png" >>"$SCRIPT"
    exec "${HOST[@]}" --offscreen --screen 1000x640 --script "$SCRIPT"
  fi
  exec "${HOST[@]}"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "${1:-}" = "--offscreen" ]; then
  SCRIPT="$OUT/order_list.script"
  cat >"$SCRIPT" <<SCRIPT
wait-for grd_Pedido
choose ComboOperador ">"
set Word_Search 0
click B_Localiza
grid-rows grd_Pedido
grid-cell grd_Pedido 0 "Nº Pedido"
grid-cell grd_Pedido 0 "Situação"
screenshot TF_DigitacaoPedido "$OUT/order_list.png"
close TF_DigitacaoPedido
SCRIPT
  exec "${HOST[@]}" --offscreen --script "$SCRIPT"
fi
exec "${HOST[@]}"
