// Web GET through libcurl's non-blocking interface: TLS peers verified, http and https only, redirects
// only to https, connect and total timeouts and a cap on the body.
#pragma once

#include "platform/services/WebRequest.h"

class CurlWebService : public WebService {
  public:
    CurlWebService();
    std::unique_ptr<WebTransfer> Get(const std::string& url, const WebRequestLimits& limits) override;
};
