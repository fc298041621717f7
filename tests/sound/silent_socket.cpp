// A sound server that has hung: silent_socket PATH listens on a Unix socket at PATH, lets
// connections queue and never answers one, until it is ended with a signal. It prints
// "listening" once clients can connect.
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    sockaddr_un address{};
    if (argc != 2 || std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fprintf(stderr, "usage: silent_socket PATH (a short path)\n");
        return 2;
    }
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, argv[1]);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0) {
        std::perror("silent_socket");
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
