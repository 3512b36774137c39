/*
 * Turns a tree of report values into compact JSON text. toJson() starts a recursion that appends
 * to one shared buffer, and strings and object keys go through the same escaping.
 */
#include "services/CrashValueNode.h"

#include <cmath>

void CrashValueNode::appendJsonString(QByteArray& out, const QByteArray& text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass for a control
        // character.
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0x0F];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

namespace {

// Each level of nesting is one more call, so a value must not contain itself.
void appendJson(QByteArray& out, const sentry_value_t& value)
{
    const CrashValueNode* node = value.node.get();
    if (!node) {
        out += "null";
        return;
    }
    // There is no default case: a new value type needs its own case here, or nothing is written in
    // its place.
    switch (node->type) {
    case SENTRY_VALUE_TYPE_NULL:
        out += "null";
        break;
    case SENTRY_VALUE_TYPE_BOOL:
        out += node->boolValue ? "true" : "false";
        break;
    case SENTRY_VALUE_TYPE_INT32:
        out += QByteArray::number(node->intValue);
        break;
    case SENTRY_VALUE_TYPE_DOUBLE:
        // Seventeen significant digits are enough to read back the same double. JSON has no form
        // for infinity or NaN, so these become null.
        out += std::isfinite(node->doubleValue) ? QByteArray::number(node->doubleValue, 'g', 17) : "null";
        break;
    case SENTRY_VALUE_TYPE_STRING:
        CrashValueNode::appendJsonString(out, node->stringValue);
        break;
    case SENTRY_VALUE_TYPE_LIST: {
        out += '[';
        bool first = true;
        for (const sentry_value_t& item : node->items) {
            if (!first) {
                out += ',';
            }
            first = false;
            appendJson(out, item);
        }
        out += ']';
        break;
    }
    case SENTRY_VALUE_TYPE_OBJECT: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : node->members) {
            if (!first) {
                out += ',';
            }
            first = false;
            CrashValueNode::appendJsonString(out, key);
            out += ':';
            appendJson(out, member);
        }
        out += '}';
        break;
    }
    }
}

} // namespace

QByteArray CrashValueNode::toJson(const sentry_value_t& value)
{
    QByteArray out;
    appendJson(out, value);
    return out;
}
