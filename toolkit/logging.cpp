/*
 * Defines the logging category lcTorvak, which filter rules address as "torvak".
 */
#include "toolkit/logging.h"

Q_LOGGING_CATEGORY(lcTorvak, "torvak")
