/*
 * Forwards each wait the console starts to the page by name, so the page's input line knows what
 * Enter does.
 */
#include "frontends/web/page_wait_notice.h"

#include "frontends/web/page_bridge.h"

namespace ashwicket::web {

void PageWaitNotice::Waiting(InputWait wait) {
  switch (wait) {
    case InputWait::Key:
      PageWaiting("key");
      return;
    case InputWait::Line:
      PageWaiting("line");
      return;
    case InputWait::LastKey:
      PageWaiting("last-key");
      return;
  }
}

}  // namespace ashwicket::web
