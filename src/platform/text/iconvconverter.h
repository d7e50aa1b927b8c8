#pragma once

#include <QtGlobal>

#include <cstddef>

namespace rova::text {

/// iconv's name of UTF-16 in this machine's byte order, the layout of QString's units.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
inline constexpr const char* kNativeUtf16 = "UTF-16LE";
#else
inline constexpr const char* kNativeUtf16 = "UTF-16BE";
#endif

/// One open iconv conversion descriptor, closed on destruction. Opening is costly, so callers
/// keep one per thread and reuse it.
class IconvConverter {
public:
    /// Opens a conversion from `fromCode` to `toCode`; throws std::runtime_error when the
    /// system lacks that conversion.
    IconvConverter(const char* toCode, const char* fromCode);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    /// Converts as much as possible, advancing the pointers like iconv(3). Returns 0 when all
    /// input was converted, else the errno iconv stopped with (EILSEQ, EINVAL or E2BIG).
    int convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft);

    /// Returns to the initial shift state before an unrelated conversion.
    void reset();

private:
    void* m_handle;
};

} // namespace rova::text
