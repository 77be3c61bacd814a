#pragma once
// Every copy of the code lives in an inline namespace named after the module that carries it
// (app, pedidoext, estoqueext), set by the build. Code just writes KW_NS_BEGIN / KW_NS_END.
#ifndef KW_LIB_NS
#error "KW_LIB_NS must be defined by the build"
#endif
#define KW_NS_BEGIN namespace kw { inline namespace KW_LIB_NS {
#define KW_NS_END } }
