/*
 * Raises a Foundation exception by throwing an objc::Exception whose message reads "name: reason".
 */
#include <Foundation/NSException.h>
#include <objc/message.h>

#include <string>

void NSExceptionRaise(std::string_view name, std::string_view reason) {
    std::string message(name);
    message += ": ";
    message += reason;
    throw objc::Exception(message);
}
