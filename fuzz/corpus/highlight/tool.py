#!/usr/bin/env python3
import os

@decorator(1)
def main(argv):
    '''Doc string
    spanning lines.'''
    count = len(argv) + 0x10  # comment
    name = "it's"
    if count > 2.5e3 and not None:
        print(f"{name}", 'done')
    return True

class Thing(object): pass
