#pragma once

#include <stdexcept>
#include <string>

namespace pomki {

// A content file that cannot be used: where and why. The message reads
// "FILE:LINE:COLUMN: REASON" (line and column from 1; 0 when unknown).
class LoadError : public std::runtime_error {
  public:
    LoadError(std::string file, int line, int column, std::string reason);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_;
    int line_;
    int column_;
    std::string reason_;
};

}  // namespace pomki
