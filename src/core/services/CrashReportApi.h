#pragma once

// The crash-report interface the program talks to: the function set of the usual native crash reporter, implemented
// in-process. Scope (tags, contexts, user, breadcrumbs) lives in memory; a crash-signal handler writes a JSON report
// and copies the attachments into the database folder. Nothing is sent anywhere unless a DSN (upload address) is set,
// and even then only by CrashReportUploader once the application runs.

#include <cstddef>
#include <cstdint>
#include <memory>

struct CrashValueNode;

struct sentry_value_t
{
    std::shared_ptr<CrashValueNode> node;
};

enum sentry_value_type_t
{
    SENTRY_VALUE_TYPE_NULL,
    SENTRY_VALUE_TYPE_BOOL,
    SENTRY_VALUE_TYPE_INT32,
    SENTRY_VALUE_TYPE_DOUBLE,
    SENTRY_VALUE_TYPE_STRING,
    SENTRY_VALUE_TYPE_LIST,
    SENTRY_VALUE_TYPE_OBJECT,
};

struct sentry_options_s;
typedef struct sentry_options_s sentry_options_t;

sentry_value_t sentry_value_new_null();
sentry_value_t sentry_value_new_bool(int value);
sentry_value_t sentry_value_new_int32(int32_t value);
sentry_value_t sentry_value_new_double(double value);
sentry_value_t sentry_value_new_string(const char* value);
sentry_value_t sentry_value_new_list();
sentry_value_t sentry_value_new_object();
sentry_value_t sentry_value_new_breadcrumb(const char* type, const char* message);
int sentry_value_set_by_key(sentry_value_t value, const char* key, sentry_value_t member);
int sentry_value_append(sentry_value_t value, sentry_value_t item);
sentry_value_t sentry_value_get_by_key(sentry_value_t value, const char* key);
sentry_value_type_t sentry_value_get_type(sentry_value_t value);
size_t sentry_value_get_length(sentry_value_t value);
const char* sentry_value_as_string(sentry_value_t value);
int32_t sentry_value_as_int32(sentry_value_t value);
double sentry_value_as_double(sentry_value_t value);
int sentry_value_is_true(sentry_value_t value);
int sentry_value_is_null(sentry_value_t value);
void sentry_value_incref(sentry_value_t value);
void sentry_value_decref(sentry_value_t value);

sentry_options_t* sentry_options_new();
void sentry_options_free(sentry_options_t* options);
void sentry_options_set_dsn(sentry_options_t* options, const char* dsn);
void sentry_options_set_database_path(sentry_options_t* options, const char* path);
void sentry_options_set_release(sentry_options_t* options, const char* release);
void sentry_options_set_environment(sentry_options_t* options, const char* environment);
void sentry_options_add_attachment(sentry_options_t* options, const char* path);

// Takes ownership of the options. 0 on success.
int sentry_init(sentry_options_t* options);
int sentry_close();
void sentry_start_session();
void sentry_end_session();

void sentry_add_breadcrumb(sentry_value_t breadcrumb);
void sentry_set_context(const char* key, sentry_value_t value);
void sentry_remove_context(const char* key);
void sentry_set_tag(const char* key, const char* value);
void sentry_remove_tag(const char* key);
void sentry_set_user(sentry_value_t user);
void sentry_remove_user();
