// Web GET in the browser through Emscripten's fetch (an XMLHttpRequest underneath): the browser enforces
// TLS and its own redirect and cross-origin rules; the timeout and the body cap are applied here.
#pragma once

#include "platform/services/WebRequest.h"

class FetchWebService : public WebService {
  public:
    std::unique_ptr<WebTransfer> Get(const std::string& url, const WebRequestLimits& limits) override;
};
