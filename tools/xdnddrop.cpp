// zuvel-xdnddrop: drops files onto an X window as a file manager does, through the XDND
// protocol (version 5), for the tests of the window's file drop.
//
//   zuvel-xdnddrop WINDOW FILE...
//
// WINDOW is the X window id (as xdotool prints it). The files go as one text/uri-list of
// file:// URIs, in order. Exits 0 once the window has said that the drop is finished, 1 when
// it refuses the drop or says nothing for 5 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr long kVersion = 5;
constexpr int kWaitMs = 5000;

// `path` as a file:// URI, every byte outside the unreserved ones %-encoded.
std::string fileUri(const std::string& path) {
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::string("/-._~").find(char(c)) != std::string::npos) {
            uri += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri;
}

struct Drop {
    Display* x;
    Window source, target;
    Atom enter, position, status, drop, finished, leave, selection, uriList, copy;
    std::string uris;

    void send(Atom type, long l1, long l2, long l3, long l4) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = type;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(source);
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(x, target, False, NoEventMask, &e);
        XFlush(x);
    }

    // Answers the window's request for the dropped data.
    void answer(const XSelectionRequestEvent& request) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = None;
        if (request.target == uriList) {
            const Atom property = request.property ? request.property : request.target;
            XChangeProperty(x, request.requestor, property, uriList, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uris.data()), int(uris.size()));
            reply.xselection.property = property;
        }
        XSendEvent(x, request.requestor, False, NoEventMask, &reply);
        XFlush(x);
    }

    // The next event, or false after kWaitMs.
    bool next(XEvent& e) {
        const std::time_t until = std::time(nullptr) + kWaitMs / 1000;
        while (!XPending(x)) {
            if (std::time(nullptr) > until) return false;
            pollfd fd{ConnectionNumber(x), POLLIN, 0};
            poll(&fd, 1, 100);
        }
        XNextEvent(x, &e);
        return true;
    }
};

// Drops the files onto the window: the exit status.
int dropFiles(Display* x, int argc, char** argv) {
    Drop d{x,
           XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0),
           Window(std::strtoul(argv[1], nullptr, 0)),
           XInternAtom(x, "XdndEnter", False),
           XInternAtom(x, "XdndPosition", False),
           XInternAtom(x, "XdndStatus", False),
           XInternAtom(x, "XdndDrop", False),
           XInternAtom(x, "XdndFinished", False),
           XInternAtom(x, "XdndLeave", False),
           XInternAtom(x, "XdndSelection", False),
           XInternAtom(x, "text/uri-list", False),
           XInternAtom(x, "XdndActionCopy", False),
           ""};
    for (int i = 2; i < argc; ++i) d.uris += fileUri(argv[i]) + "\r\n";
    XSetSelectionOwner(x, d.selection, d.source, CurrentTime);

    XWindowAttributes at;
    Window child;
    int rootX = 0, rootY = 0;
    XGetWindowAttributes(x, d.target, &at);
    XTranslateCoordinates(x, d.target, DefaultRootWindow(x), at.width / 2, at.height / 2, &rootX,
                          &rootY, &child);
    d.send(d.enter, kVersion << 24, long(d.uriList), None, None);
    d.send(d.position, 0, long(rootX) << 16 | rootY, CurrentTime, long(d.copy));
    for (XEvent e; d.next(e);) {
        if (e.type == SelectionRequest) {
            d.answer(e.xselectionrequest);
        } else if (e.type == ClientMessage && e.xclient.message_type == d.status) {
            if (!(e.xclient.data.l[1] & 1)) {
                d.send(d.leave, 0, 0, 0, 0);
                std::fprintf(stderr, "zuvel-xdnddrop: the window refuses the drop\n");
                return 1;
            }
            d.send(d.drop, 0, CurrentTime, 0, 0);
        } else if (e.type == ClientMessage && e.xclient.message_type == d.finished) {
            return 0;
        }
    }
    std::fprintf(stderr, "zuvel-xdnddrop: the window said nothing for %d s\n", kWaitMs / 1000);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zuvel-xdnddrop WINDOW FILE...\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "zuvel-xdnddrop: no X display\n");
        return 1;
    }
    const int status = dropFiles(x, argc, argv);
    XCloseDisplay(x);
    return status;
}
