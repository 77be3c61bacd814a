#pragma once
// The library's life from loading to unloading: the start-up block that runs when the host loads
// the library, the binding of the library's database to the host's session, and the exit call
// that frees what the start-up block made. The exported C functions (LibraryExports.cpp) only
// forward to these. Every call runs on the host's user-interface thread.
#include "platform/common/Namespace.h"

KW_NS_BEGIN

// The start-up block. Needs the host's QApplication. Makes, in this order, each owned by the
// library's application object: the search forms, the error form and DataModule_Library; registers
// the bank classes; the short date format of the library is "dd/mm/yyyy" from here on.
void InicializaBiblioteca();

// Binds Database1 to the host's session handle and takes over the session parameters the host
// left in KORVO.KORVO_SESSION (they are deleted), then selects the language of the parameter
// "LANGUAGE" (1 when missing or not a number). A handle of another session raises
// data::DatabaseError("Database handle owned by a different session") and leaves the library
// unbound; a failing parameter query leaves Database1 bound with its previous parameters.
void DBSync(void* handle);

// Closes and frees every screen of the library still alive (a modeless one included), then the
// start-up objects in creation order (each variable cleared first), then the application object.
void LibExit();

KW_NS_END
