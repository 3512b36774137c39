#pragma once

// The few client types and calls of the rcheevos client API that the packaged rcheevos (10.6) lacks, under the
// names the client API gives them. Requests are still 10.6's rc_api_request_t (URL and form data, no content type).
// An rcheevos that ships its own client declares them itself.

#if __has_include(<rcheevos/rc_client.h>)
#include <rcheevos/rc_client.h>
#else

#include <rcheevos/rc_api_request.h>

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The version of the packaged library, as the User-Agent clause names it.
#define RCHEEVOS_VERSION_STRING "10.6"

typedef struct rc_client_t rc_client_t;

// A web reply as the transport hands it to the client: the body (not terminated) and the HTTP status code of a reply
// that completed, or one of the two client errors below.
typedef struct rc_api_server_response_t
{
    const char* body;
    size_t body_length;
    int http_status_code;
} rc_api_server_response_t;

// Not sent, or cancelled: the client does not retry.
#define RC_API_SERVER_RESPONSE_CLIENT_ERROR (-1)
// No connection, time-out, TLS failure, oversized body: the client may retry.
#define RC_API_SERVER_RESPONSE_RETRYABLE_CLIENT_ERROR (-2)

typedef void (*rc_client_server_callback_t)(const rc_api_server_response_t* server_response, void* callback_data);
typedef void (*rc_client_server_call_t)(const rc_api_request_t* request, rc_client_server_callback_t callback,
                                        void* callback_data, rc_client_t* client);

// Writes "rcheevos/<version>" into buffer (terminated when it fits) and returns the length of the clause, which is
// buffer_size or more when it did not fit.
size_t rc_client_get_user_agent_clause(rc_client_t* client, char buffer[], size_t buffer_size);

#ifdef __cplusplus
}
#endif

#endif
