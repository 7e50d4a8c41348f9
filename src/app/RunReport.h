#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Tindrel {

// The JSON object a run writes at exit (--report). Wall-clock figures go under "timing", so two runs
// of the same seed compare equal once that one member is left out.
class RunReport {
public:
    RunReport();
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    void SetInt(const std::string& key, int64_t value);
    void SetNumber(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);
    void SetBool(const std::string& key, bool value);
    // Merges a JSON object text (produced by a subsystem) under key.
    bool SetJson(const std::string& key, const std::string& jsonText);
    void SetTiming(const std::string& key, double seconds);

    std::string ToString() const;
    // The same without the "timing" member: what two plays of one session share.
    std::string ToStringWithoutTiming() const;
    // Writes to a temporary file and renames it over the path, so a reader never sees half a report.
    bool Write(const std::string& path, std::string& error) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Tindrel
