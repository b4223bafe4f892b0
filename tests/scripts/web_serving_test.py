#!/usr/bin/env python3
"""The site's precompressed copies and the local server that chooses between them."""
import gzip
import http.client
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.mkdtemp(prefix="eggchute-serve-")
        files = {
            "eggchute.wasm": b"plain", "eggchute.wasm.br": b"brotli", "eggchute.wasm.gz": b"gzip",
            "only-gzip.js": b"plain", "only-gzip.js.gz": b"gzip",
            "eggchute.3f9a0c21d4.data": b"plain", "eggchute.3f9a0c21d4.data.br": b"brotli",
        }
        for name, body in files.items():
            with open(os.path.join(cls.site, name), "wb") as out:
                out.write(body)
        cls.server = subprocess.Popen(
            [sys.executable, os.path.join(SCRIPTS, "web-serve.py"), cls.site, "0"],
            stdout=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.rstrip().rstrip("/").rsplit(":", 1)[1])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        shutil.rmtree(cls.site)

    def get(self, name, accept, extra=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        headers = {"Accept-Encoding": accept} if accept is not None else {}
        headers.update(extra or {})
        connection.request("GET", "/" + name, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_the_copy_follows_accept_encoding(self):
        cases = [
            ("eggchute.wasm", "gzip, deflate, br", b"brotli", "br"),
            ("eggchute.wasm", "gzip", b"gzip", "gzip"),
            ("eggchute.wasm", "br;q=0, gzip;q=0.8", b"gzip", "gzip"),
            ("eggchute.wasm", "identity", b"plain", None),
            ("eggchute.wasm", None, b"plain", None),
            ("only-gzip.js", "br", b"plain", None),
            ("only-gzip.js", "br, gzip", b"gzip", "gzip"),
        ]
        for name, accept, body, coding in cases:
            with self.subTest(name=name, accept=accept):
                response, got = self.get(name, accept)
                self.assertEqual(response.status, 200)
                self.assertEqual(got, body)
                self.assertEqual(response.getheader("Content-Encoding"), coding)
                self.assertEqual(response.getheader("Content-Length"), str(len(body)))
                self.assertIn("Accept-Encoding", response.getheader("Vary"))
                self.assertEqual(response.getheader("Cross-Origin-Embedder-Policy"),
                                 "require-corp")
        response, _ = self.get("only-gzip.js", "gzip")
        self.assertEqual(response.getheader("Content-Type"), "text/javascript")

    def test_a_cached_copy_is_checked_not_sent_again(self):
        response, _ = self.get("eggchute.wasm", "br")
        tag, since = response.getheader("ETag"), response.getheader("Last-Modified")
        response, body = self.get("eggchute.wasm", "br", {"If-None-Match": tag})
        self.assertEqual((response.status, body), (304, b""))
        response, body = self.get("eggchute.wasm", "br", {"If-Modified-Since": since})
        self.assertEqual((response.status, body), (304, b""))
        response, body = self.get("eggchute.wasm", "br",
                                  {"If-Modified-Since": "Sat, 01 Jan 2000 00:00:00 GMT"})
        self.assertEqual((response.status, body), (200, b"brotli"))
        # The other coding's copy is another entity.
        response, body = self.get("eggchute.wasm", "gzip", {"If-None-Match": tag})
        self.assertEqual((response.status, body), (200, b"gzip"))

    def test_only_hashed_names_are_kept_long(self):
        response, body = self.get("eggchute.3f9a0c21d4.data", "br")
        self.assertEqual(body, b"brotli")
        self.assertIn("immutable", response.getheader("Cache-Control"))
        for name in ("eggchute.wasm", "", "missing.js"):
            with self.subTest(name=name):
                response, _ = self.get(name, "br")
                self.assertNotIn("immutable", response.getheader("Cache-Control") or "")


@unittest.skipUnless(shutil.which("brotli"), "brotli is not installed")
class PrecompressTest(unittest.TestCase):
    def test_copies_only_where_they_save(self):
        site = tempfile.mkdtemp(prefix="eggchute-precompress-")
        try:
            text = os.path.join(site, "page.js")
            noise = os.path.join(site, "clip.mp4")
            with open(text, "w") as out:
                out.write("const egg = 1;\n" * 500)
            with open(noise, "wb") as out:
                out.write(os.urandom(4096))
            # A copy left by an earlier build of a file that no longer shrinks.
            with open(noise + ".gz", "wb") as out:
                out.write(b"stale")
            subprocess.run([sys.executable, os.path.join(SCRIPTS, "web-precompress.py"), site],
                           check=True)
            with open(text + ".gz", "rb") as copy:
                self.assertEqual(gzip.decompress(copy.read()), b"const egg = 1;\n" * 500)
            unpacked = subprocess.run(["brotli", "-d", "-c", text + ".br"], check=True,
                                      stdout=subprocess.PIPE).stdout
            self.assertEqual(unpacked, b"const egg = 1;\n" * 500)
            self.assertEqual(sorted(os.listdir(site)), ["clip.mp4", "page.js", "page.js.br",
                                                        "page.js.gz"])
        finally:
            shutil.rmtree(site)


if __name__ == "__main__":
    unittest.main()
