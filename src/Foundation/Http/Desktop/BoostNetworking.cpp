// Boost.Asio (with its TLS layer) and Boost.Beast compiled once for the program. With their
// separate-compilation switches (set on the library, for every file that
// uses them) the other files read only their declarations and templates.
#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
