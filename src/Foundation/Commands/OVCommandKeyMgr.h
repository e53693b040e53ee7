#pragma once

// The process-wide command-key manager. Only one may exist at a time.
class OVCommandKeyMgr
{
public:
    // Throws the std::string "More than one OVCommandKeyMgr cannot be
    // created." while another instance exists.
    OVCommandKeyMgr();
    virtual ~OVCommandKeyMgr();

    OVCommandKeyMgr(const OVCommandKeyMgr&) = delete;
    OVCommandKeyMgr& operator=(const OVCommandKeyMgr&) = delete;

    // The single instance, made on first use.
    static OVCommandKeyMgr& Instance();
};
