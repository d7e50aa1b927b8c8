/*
 * Wraps one iconv conversion descriptor. The constructor opens it and throws when iconv_open
 * fails, and the destructor closes it. convert makes a single iconv call and maps a failure to
 * errno. reset sends iconv's all-null call, which returns the descriptor to its initial shift
 * state.
 */
#include "platform/text/iconvconverter.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <string>

namespace rova::text {

namespace {
iconv_t handleOf(void* handle)
{
    return static_cast<iconv_t>(handle);
}
} // namespace

IconvConverter::IconvConverter(const char* toCode, const char* fromCode)
    : m_handle(iconv_open(toCode, fromCode))
{
    if (m_handle == reinterpret_cast<void*>(iconv_t(-1)))
        throw std::runtime_error(std::string("No conversion from ") + fromCode + " to " + toCode);
}

IconvConverter::~IconvConverter()
{
    iconv_close(handleOf(m_handle));
}

int IconvConverter::convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft)
{
    // POSIX declares iconv's input as char**, so the cast only matches that signature; the
    // advanced pointer is copied back into `in`.
    char* input = const_cast<char*>(in);
    const std::size_t result = iconv(handleOf(m_handle), &input, &inLeft, &out, &outLeft);
    in = input;
    // On success the count iconv returns is dropped and only 0 is reported.
    return result == std::size_t(-1) ? errno : 0;
}

void IconvConverter::reset()
{
    iconv(handleOf(m_handle), nullptr, nullptr, nullptr, nullptr);
}

} // namespace rova::text
