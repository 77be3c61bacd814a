#!/usr/bin/env bash
# The main job: builds when needed, makes the demo ERP database on first use and lists its orders.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/build.sh" >/dev/null
BUILD_DIR=${BUILD_DIR:-build}
DB=${KW_DEMO_DB:-out/demo/erp.db}
mkdir -p "$(dirname "$DB")"
[ -f "$DB" ] || "$BUILD_DIR/tools/erp-db/erp-db" create "$DB" --demo
exec "$BUILD_DIR/tools/erp-db/erp-db" sql "$DB" "${1:-SELECT /*PRG# 0263*/ NUMERO_PEDIDO, CODIGO_EMPRESA, DATA, SITUACAO FROM KORVO_VEN.PEDIDO ORDER BY NUMERO_PEDIDO}"
