"""Runs Radicale for the tests: the configuration file given, and its changes written to the
disk without fsync (a test's storage is thrown away), which makes a test of 2000 events quick.

Usage: radicale_server.py CONFIG
"""
import sys

from radicale import config, server

configuration = config.load([(sys.argv[1], False)])
configuration.update({"storage": {"_filesystem_fsync": "False"}}, "tests", privileged=True)
server.serve(configuration)
