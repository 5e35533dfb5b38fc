/*
 * Hands the message to syslog as an argument, not as the format.
 */
#include "platform/system_log.h"

#include <syslog.h>

namespace velmora {

void logToSystem(const std::string& message) {
    ::syslog(LOG_USER | LOG_WARNING, "%s", message.c_str());
}

} // namespace velmora
