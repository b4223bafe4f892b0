// The whole of one layer's library linked with the layers below it and nothing else: the link
// fails on any call up the layers. Never run.
int main() {
    return 0;
}
