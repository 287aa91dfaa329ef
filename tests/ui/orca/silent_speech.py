# SPDX-License-Identifier: MIT
"""A speech server for Orca that speaks nothing.

On a machine without a sound device Orca blocks behind speech-dispatcher after its first few
utterances; with this server it goes on, and still logs every utterance as a SPEECH OUTPUT line.
It also makes Orca's debug log line-buffered, which Orca's launcher opens block-buffered, so that
each line can be read as soon as it is written.
"""

from orca import debug, speechserver

if debug.debugFile is not None:
    debug.debugFile.reconfigure(line_buffering=True)


class SpeechServer(speechserver.SpeechServer):
    @staticmethod
    def getFactoryName():
        return "Silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        return SpeechServer()

    def getInfo(self):
        return ["Silent", "silent"]

    def getVoiceFamilies(self):
        return []
