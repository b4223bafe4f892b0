#!/usr/bin/env python3
"""Serves the web build on the loopback address with the headers the game needs.

The game's threads share memory, which a browser allows only on a cross-origin isolated page:
every response carries COOP and COEP. A file's precompressed copy (NAME.br, NAME.gz) goes out
when the browser accepts its encoding. Port 0 takes a free port; the address is printed.
    web-serve.py FOLDER [PORT]
"""
import email.utils
import functools
import http.server
import os
import re
import sys

# Smallest first: the copies web-precompress.py leaves beside each file.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# A name that carries its content's hash never changes content: it may be kept for a year.
HASHED_NAME = re.compile(r"[.-][0-9a-f]{8,}\.[A-Za-z0-9]+$")


def accepted_encodings(header):
    """The codings of an Accept-Encoding header the browser takes (q above zero)."""
    accepted = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        quality = re.search(r"q\s*=\s*([0-9.]+)", params)
        if name and (not quality or float(quality.group(1)) > 0):
            accepted.add(name.strip().lower())
    return accepted


def cache_control(path):
    return "public, max-age=31536000, immutable" if HASHED_NAME.search(path) else "no-cache"


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        self._cache = cache_control(path)
        if os.path.isfile(path):
            accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
            for coding, suffix in ENCODINGS:
                if coding in accepted and os.path.isfile(path + suffix):
                    return self._send_copy(path, path + suffix, coding)
        return super().send_head()

    def _send_copy(self, path, copy, coding):
        stream = open(copy, "rb")
        try:
            status = os.fstat(stream.fileno())
            # A cached copy is checked, not fetched again: the reload of a returning player.
            tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}-{coding}"'
            if self._unchanged(tag, status.st_mtime):
                stream.close()
                self.send_response(304)
                self.send_header("ETag", tag)
                self.end_headers()
                return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", coding)
            self.send_header("Content-Length", str(status.st_size))
            self.send_header("ETag", tag)
            self.send_header("Last-Modified", self.date_time_string(status.st_mtime))
            self.end_headers()
            return stream
        except Exception:
            stream.close()
            raise

    def _unchanged(self, tag, modified):
        """Whether the browser's cached copy is this one, by its ETag or else by its date."""
        if "If-None-Match" in self.headers:
            return tag in self.headers["If-None-Match"]
        since = self.headers.get("If-Modified-Since")
        try:
            return since is not None and int(modified) <= \
                email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError):
            return False

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # Caches keep one copy per encoding; a rebuilt file under the same name is asked again.
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", getattr(self, "_cache", "no-cache"))
        super().end_headers()

    def log_message(self, format, *args):
        pass  # one line a file would drown the address


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"web: serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
