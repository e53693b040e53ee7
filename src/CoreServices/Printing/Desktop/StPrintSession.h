#pragma once

class LPrintSpec;

// Connects a print record to the printing system for its own lifetime's
// work: a new session, with the record validated and completed by it. The
// record keeps the session.
class StPrintSession
{
public:
    explicit StPrintSession(LPrintSpec* printInfo);
    StPrintSession(const StPrintSession&) = delete;
    StPrintSession& operator=(const StPrintSession&) = delete;
    ~StPrintSession();

    LPrintSpec* GetPrintInfo() const { return mPrintInfo; }

private:
    LPrintSpec* mPrintInfo;
};
