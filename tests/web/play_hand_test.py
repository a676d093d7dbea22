"""A whole hand played in the page through real key presses and clicks: the
options page with the dialog's texts, its choices by clicks, Enter to start, the arrow keys and Enter
for the human's cards, a click on the score sheet for the next hand, Escape
back to the options (which were kept). No uncaught exception in the page.
Usage: play_hand_test.py PAGE_DIR"""

import sys
import time

from devtools import Browser, PageError, click, click_element, press

END_OF_MATCH = 7     # the score sheet's state
DEALING_CARDS = 1
NORMAL_PLAY = 2
HAND_SECONDS = 150   # three players, normal animation: about a minute


# 0: the state, 1: the hands played, 2: the cards in the human's hand.
def status(browser, what):
    return browser.evaluate("corvane.module._corvane_web_status(%d)" % what)


def main():
    page_dir = sys.argv[1]
    with Browser(page_dir) as browser:
        browser.open("index.html")
        browser.wait_for("corvane.module !== null")
        # The dialog's own texts, taken from its sources at build time.
        for box, words in (("keys", "Left-click on the card"), ("rules", "THE CARDS"), ("credits", "SDL2")):
            if not browser.evaluate("document.getElementById(%r).textContent.includes(%r)" % (box, words)):
                raise PageError("the options page's %s lack %r" % (box, words))
        click_element(browser, "#players3")
        press(browser, "Enter")
        browser.wait_for("corvane.playing")
        deadline = time.monotonic() + HAND_SECONDS
        # Until the human's last card: the frame to the leftmost card, then
        # Enter on each card in turn (one the human may not play stays). A
        # key is seen by one frame however short, so the presses are apart.
        # Then the others finish the hand.
        browser.wait_for("corvane.module._corvane_web_status(0) === %d" % NORMAL_PLAY, timeout=30)
        while status(browser, 1) == 0 and status(browser, 2) > 0:
            if time.monotonic() > deadline:
                raise PageError("the hand did not end (state %d)" % status(browser, 0))
            if status(browser, 0) == NORMAL_PLAY:
                for _ in range(10):
                    press(browser, "ArrowLeft")
                    time.sleep(0.03)
                for _ in range(10):
                    time.sleep(0.03)
                    press(browser, "Enter")
                    time.sleep(0.03)
                    press(browser, "ArrowRight")
            time.sleep(0.05)
        browser.wait_for("corvane.module._corvane_web_status(0) === %d" % END_OF_MATCH,
                         timeout=max(1, deadline - time.monotonic()))
        if status(browser, 1) != 1:
            raise PageError("the score sheet is not the first hand's")
        if browser.evaluate("localStorage.getItem('corvane.choices')") != '{"players":3,"partnerships":false,"slow":false}':
            raise PageError("the choices were not kept")
        click_element(browser, "#table")
        browser.wait_for("corvane.module._corvane_web_status(0) === %d" % DEALING_CARDS, timeout=10)
        press(browser, "Escape")
        browser.wait_for("!document.getElementById('options').hidden && !corvane.playing", timeout=10)
        if not browser.evaluate("document.getElementById('players3').checked"):
            raise PageError("the options page forgot the choice of three players")
        if browser.exceptions:
            print("uncaught in the page:", *browser.exceptions, sep="\n  ")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
