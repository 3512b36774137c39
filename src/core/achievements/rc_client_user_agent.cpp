/*
 * Builds the library's clause of the User-Agent, such as "rcheevos/10.6", in the caller's buffer.
 */
#include "achievements/rc_client_types.h"

#include <cstdio>

size_t rc_client_get_user_agent_clause(rc_client_t* client, char buffer[], size_t buffer_size)
{
    (void)client;
    const int written = std::snprintf(buffer, buffer_size, "rcheevos/%s", RCHEEVOS_VERSION_STRING);
    // A negative result is an snprintf error; cast directly, it would become a huge length.
    return written < 0 ? 0 : static_cast<size_t>(written);
}
