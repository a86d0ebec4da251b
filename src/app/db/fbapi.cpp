/*
 * Hands out the process-wide Firebird master and dispatcher interfaces, each fetched on first use
 * and kept in a function-local static for every later call.
 */
#include "app/db/fbapi.h"

namespace kontavo::db {

Firebird::IMaster *fbMaster()
{
    static Firebird::IMaster *master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IProvider *fbProvider()
{
    static Firebird::IProvider *provider = fbMaster()->getDispatcher();
    return provider;
}

} // namespace kontavo::db
